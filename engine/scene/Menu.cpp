/*
 * Follows one touch at a time across the menu's items and activates the one it ends on. touchBegan
 * claims the touch and sets tracking_, which the later handlers require and which refuses a second
 * touch meanwhile. Selection changes on the way go through setSelected, which keeps the item
 * retained and sends the highlight callbacks. Ending, cancelling or leaving the scene clears both.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/input/TouchDispatcher.h"

namespace eng {

Menu* Menu::create(std::initializer_list<MenuItemSprite*> items) {
    auto* menu = new Menu();
    for (MenuItemSprite* item : items)
        if (item) menu->addChild(item);
    menu->autorelease();
    return menu;
}

// The layer is not running yet, so this only sets the flag; registration waits for onEnter and
// then uses the override below.
Menu::Menu() { setTouchEnabled(true); }

Menu::~Menu() { safeRelease(selectedItem_); }

void Menu::setHandlerPriority(int priority) {
    priority_ = priority;
    TouchDispatcher* dispatcher = Director::shared()->touchDispatcher();
    // When unregistered, the stored priority takes effect at the next registration.
    if (dispatcher->isRegistered(this)) dispatcher->setPriority(this, priority);
}

void Menu::registerWithTouchDispatcher() {
    Director::shared()->touchDispatcher()->addTargeted(this, priority_, true);
}

void Menu::setSelected(MenuItemSprite* item) {
    if (item == selectedItem_) return;
    MenuItemSprite* old = selectedItem_;
    // The field and its reference change before the callbacks run, so a callback asking for the
    // selected item sees the new one.
    selectedItem_ = item;
    safeRetain(item);
    if (old) {
        old->unselected();
        old->release();
    }
    if (item) item->selected();
}

MenuItemSprite* Menu::itemForTouch(Vec2 location) const {
    const auto& items = children();
    // Goes backwards because later children lie on top.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemSprite*>(*it);
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Vec2 local = item->convertToNodeSpace(location);
        Size size = item->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    if (tracking_ || !isRunning() || !isVisible() || !enabled_) return false;
    for (Node* p = getParent(); p; p = p->getParent())
        if (!p->isVisible()) return false;
    MenuItemSprite* item = itemForTouch(touch.location());
    if (!item) return false;
    tracking_ = true;
    setSelected(item);
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracking_) return;
    // Sliding off all items clears the selection but keeps tracking, so sliding back onto one
    // selects it again.
    setSelected(itemForTouch(touch.location()));
}

void Menu::touchEnded(Touch& touch) {
    (void)touch;
    if (!tracking_) return;
    tracking_ = false;
    MenuItemSprite* item = selectedItem_;
    if (!item) return;
    // Kept alive across its callbacks, which may remove the menu and its items.
    item->retain();
    selectedItem_ = nullptr;
    item->unselected();
    item->activate();
    item->release();
    // Two references end here: the selection's own and the one taken above. After the callbacks
    // only the local item is used, since the menu itself may be gone.
    item->release();
}

void Menu::touchCancelled(Touch& touch) {
    (void)touch;
    if (!tracking_) return;
    tracking_ = false;
    setSelected(nullptr);
}

void Menu::onExit() {
    if (tracking_) {
        // Tracking left on would make the menu refuse every touch after it enters again.
        tracking_ = false;
        setSelected(nullptr);
    }
    Layer::onExit();
}

void Menu::setColor(Color3B color) {
    ColorOpacity::setColor(color);
    for (Node* child : children())
        if (auto* c = dynamic_cast<ColorOpacity*>(child)) c->setColor(color);
}

void Menu::setOpacity(uint8_t opacity) {
    ColorOpacity::setOpacity(opacity);
    for (Node* child : children())
        if (auto* c = dynamic_cast<ColorOpacity*>(child)) c->setOpacity(opacity);
}

}  // namespace eng
