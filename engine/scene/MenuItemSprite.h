// A menu item of three images (normal, selected, disabled; the last two optional), with the
// colour protocol passed on to the images. activate() calls back only while enabled; the
// select and unselect callbacks follow the highlight.
#pragma once

#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Node.h"

#include <functional>

namespace eng {

class MenuItemSprite : public Node, public ColorOpacity {
public:
    using Callback = std::function<void(MenuItemSprite*)>;

    // Null without a normal image. The images become children of the item.
    static MenuItemSprite* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                                  Callback onActivate = nullptr);
    MenuItemSprite();

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* normalImage() const { return normal_; }
    Node* selectedImage() const { return selected_; }
    Node* disabledImage() const { return disabled_; }

    void setActivateCallback(Callback fn) { onActivate_ = std::move(fn); }
    void setSelectCallback(Callback fn) { onSelect_ = std::move(fn); }
    void setUnselectCallback(Callback fn) { onUnselect_ = std::move(fn); }

    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    virtual void selected();
    virtual void unselected();
    virtual void activate();
    bool isSelected() const { return selected_state_; }

    // The item's rectangle in its parent's space.
    Rect rect() const { return boundingBox(); }

    void setColor(Color3B color) override;
    void setOpacity(uint8_t opacity) override;

private:
    void replaceImage(Node*& slot, Node* image);
    void updateImages();

    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
    Callback onActivate_, onSelect_, onUnselect_;
    bool enabled_ = true;
    bool selected_state_ = false;
};

}  // namespace eng
