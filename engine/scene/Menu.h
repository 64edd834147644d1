// Menu: a layer of MenuItemSprites with the colour protocol (passed on to its items). It
// handles touches itself: a targeted, swallowing handler at priority −128 by default. A
// touch begins only while the menu is running, visible and enabled with every ancestor
// visible, on the topmost visible enabled item under it (else it is not claimed); moving
// swaps the selection, ending unselects and activates, cancelling unselects.
#pragma once

#include "engine/scene/ColorOpacity.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"

#include <initializer_list>

namespace eng {

class Menu : public Layer, public ColorOpacity {
public:
    static constexpr int kDefaultPriority = -128;

    // Touch is on; the items become children.
    static Menu* create(std::initializer_list<MenuItemSprite*> items = {});
    Menu();
    ~Menu() override;

    void addItem(MenuItemSprite* item, int z = 0, int tag = kNoTag) { addChild(item, z, tag); }

    // Re-registers at once when registered.
    void setHandlerPriority(int priority);
    int handlerPriority() const { return priority_; }
    void setExclusiveLevel(int level) { setTouchExclusiveLevel(level); }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    MenuItemSprite* selectedItem() const { return selectedItem_; }

    void registerWithTouchDispatcher() override;
    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    void onExit() override;

    void setColor(Color3B color) override;
    void setOpacity(uint8_t opacity) override;

protected:
    // The topmost visible, enabled item under the point (GL points), or null.
    MenuItemSprite* itemForTouch(Vec2 location) const;

private:
    void setSelected(MenuItemSprite* item);

    int priority_ = kDefaultPriority;
    bool enabled_ = true;
    bool tracking_ = false;
    MenuItemSprite* selectedItem_ = nullptr;  // retained while selected
};

}  // namespace eng
