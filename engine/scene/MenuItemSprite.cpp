/*
 * Shows one of up to three child nodes according to the enabled and highlighted state, and runs
 * callbacks when a menu selects, unselects or activates it. The images are ordinary children and
 * the slots are plain pointers to them, all filled through replaceImage. Every change of state or
 * image ends in updateImages, which alone decides visibility. Colour and opacity are stored here
 * and copied to the images.
 */
#include "engine/scene/MenuItemSprite.h"

#include "engine/base/Log.h"

namespace eng {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, Callback onActivate) {
    if (!normal) {
        log("MenuItemSprite::create: no normal image");
        return nullptr;
    }
    auto* item = new MenuItemSprite();
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->onActivate_ = std::move(onActivate);
    item->autorelease();
    return item;
}

MenuItemSprite::MenuItemSprite() { setAnchorPoint({0.5f, 0.5f}); }

// The old image leaves even if the new one is then refused for having a parent, which leaves the
// slot empty. One node therefore cannot fill two slots: the second call finds it already parented.
void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    if (slot) removeChild(slot, true);
    slot = nullptr;
    if (image) {
        if (image->getParent()) {
            log("MenuItemSprite: an image that already has a parent");
        } else {
            addChild(image);
            // Anchor and position put each image's lower left corner on the item's own, so the
            // item's box matches its normal image.
            image->setAnchorPoint({0, 0});
            image->setPosition(0, 0);
            slot = image;
        }
    }
    if (auto* c = dynamic_cast<ColorOpacity*>(image)) {
        c->setColor(color_);
        c->setOpacity(opacity_);
    }
    updateImages();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Only the normal image sets the size, and so the touch area; the other two may differ without
    // changing it.
    if (normal_) setContentSize(normal_->getContentSize());
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selected_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabled_, image); }

// One image shows: disabled (when there is one) for a disabled item, selected (when there is
// one) while highlighted, else normal.
void MenuItemSprite::updateImages() {
    Node* shown = normal_;
    if (!enabled_ && disabled_)
        shown = disabled_;
    else if (enabled_ && selected_state_ && selected_)
        shown = selected_;
    for (Node* image : {normal_, selected_, disabled_})
        if (image) image->setVisible(image == shown);
}

void MenuItemSprite::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // The highlight flag is kept, so an item enabled again while still selected shows its selected
    // image.
    enabled_ = enabled;
    updateImages();
}

void MenuItemSprite::selected() {
    selected_state_ = true;
    // The image switches before the callback, which therefore sees the item in its new state.
    updateImages();
    if (auto fn = onSelect_) fn(this);
}

void MenuItemSprite::unselected() {
    selected_state_ = false;
    updateImages();
    if (auto fn = onUnselect_) fn(this);
}

void MenuItemSprite::activate() {
    // Catches an item that was disabled after the touch had selected it.
    if (!enabled_) return;
    // Copied: the callback may replace itself or drop the item.
    if (auto fn = onActivate_) fn(this);
}

void MenuItemSprite::setColor(Color3B color) {
    ColorOpacity::setColor(color);
    for (Node* image : {normal_, selected_, disabled_})
        if (auto* c = dynamic_cast<ColorOpacity*>(image)) c->setColor(color);
}

void MenuItemSprite::setOpacity(uint8_t opacity) {
    ColorOpacity::setOpacity(opacity);
    for (Node* image : {normal_, selected_, disabled_})
        if (auto* c = dynamic_cast<ColorOpacity*>(image)) c->setOpacity(opacity);
}

}  // namespace eng
