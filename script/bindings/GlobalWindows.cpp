// Global functions: windows, their events, and the slide and scale animations of UI nodes
// and of the items of lists.
#include <string>

#include "engine/action/CompositeActions.h"
#include "engine/action/EaseActions.h"
#include "engine/action/IntervalActions.h"
#include "engine/core/Director.h"
#include "events/GameEventSystem.h"
#include "engine/script/Binding.h"
#include "script/UIScriptClasses.h"
#include "script/bindings/GlobalScriptFuntion.h"
#include "ui/UIInterfaceManager.h"
#include "ui/UIWindowManager.h"

namespace {

using eng::script::Out;

// The directions of the node animations: the side of the screen a node comes in from or
// leaves towards, or a scale from or to nothing.
enum FadeDirection { kRight = 0, kLeft = 1, kTop = 2, kBottom = 3, kScaled = 4 };
constexpr double kDefaultFadeSeconds = 0.2;

CUIWindowManager* windows() { return CUIWindowManager::SharedManager(); }

// The interface of the window of that name, in its 16:9 form on 16:9 screens.
void GetUIInterface(Out& out, const char* name) {
    const std::string resolved = windows()->GetUIInterfaceNameByBaseName(name);
    CUIInterfaceManager* interfaces = CUIInterfaceManager::existingManager();
    CUIInterface* ui = interfaces ? interfaces->GetUIInterface(resolved) : nullptr;
    if (!ui) {
        out.fail("Not Found UIInterface = %s", resolved.c_str());
        return;
    }
    out.object(ui, eng::script::ScriptClass<CUIInterface>::name);
}

eng::Layer* GetUIRootLayer() { return windows()->GetUIRootLayer(); }
void UIShow(CUIInterface* ui) { windows()->UIShow(ui); }

// The delay and the animation take effect only when both are given.
void UIHide(CUIInterface* ui, std::optional<bool> animated, std::optional<float> delay) {
    bool delayed = false;
    if (animated && delay) {
        windows()->SetUIActionDelayTime(*delay);
        delayed = *animated;
    }
    windows()->UIHide(ui, delayed);
}

bool IsUIShow(CUIInterface* ui) { return windows()->IsUIShow(ui); }
void AllUIHide() { windows()->AllUIHide(true); }
void SetUIActionDelayTime(float seconds) { windows()->SetUIActionDelayTime(seconds); }

// The window's event function is called for the event (the window is known by its tag).
void UICommandRegister(CUIInterface* ui, const char* name) {
    CGameEventSystem::SharedManager()->CommandHandleRegister(name, &CUIWindowManager::OnUIWindowEvent, ui->getTag());
}

// The node's size (half and whole), the whole size as the root layer shows it.
void GetUINodeScreenRect(Out& out, CUINode* node) {
    eng::Layer* root = windows()->GetUIRootLayer();
    const float scale = root ? root->getScale() : 1.0f;
    const eng::Size size = node->getContentSize();
    out.values(size.width * 0.5f, size.height * 0.5f, size.width * scale, size.height * scale);
}

// Returns the duration as the script gave it.
std::optional<double> UINodeFadeIn(CUINode* node, int direction, std::optional<double> duration) {
    const double given = duration.value_or(kDefaultFadeSeconds);
    const float seconds = static_cast<float>(given);
    const eng::Vec2 origin = node->GetAbsolutePos();
    const eng::Size screen = eng::Director::shared()->winSize();
    const eng::Size size = node->getContentSize();
    eng::Vec2 start = origin;
    eng::Vec2 movement{0, 0};
    switch (direction) {
        case kScaled:
            node->setScale(0.0f);
            node->runAction(eng::ScaleTo::create(seconds, 1.0f));
            return given;
        case kRight:
            start.x += screen.width;
            movement.x = -screen.width;
            break;
        case kLeft:
            start.x -= size.width;
            movement.x = size.width;
            break;
        case kTop:
            start.y += screen.height;
            movement.y = -screen.height;
            break;
        case kBottom:
            start.y -= size.height;
            movement.y = size.height;
            break;
        default:
            return std::nullopt;
    }
    node->setOpacity(0);
    node->setPosition(start.x, start.y);
    node->runAction(eng::Spawn::create(
        {eng::EaseSineOut::create(eng::MoveBy::create(seconds, movement)), eng::FadeIn::create(seconds)}));
    return given;
}

// Out of the screen on the named side: far enough that the whole node has left it.
// Returns the duration as the script gave it.
std::optional<double> UINodeFadeOut(CUINode* node, int direction, std::optional<double> duration) {
    const double given = duration.value_or(kDefaultFadeSeconds);
    const float seconds = static_cast<float>(given);
    const eng::Vec2 origin = node->GetAbsolutePos();
    const eng::Size screen = eng::Director::shared()->winSize();
    const eng::Size size = node->getContentSize();
    eng::Vec2 movement{0, 0};
    switch (direction) {
        case kScaled:
            node->setScale(1.0f);
            node->runAction(eng::ScaleTo::create(seconds, 0.0f));
            return given;
        case kRight:
            movement.x = screen.width - origin.x + size.width;
            break;
        case kLeft:
            movement.x = -(origin.x + size.width);
            break;
        case kTop:
            movement.y = screen.height - origin.y + size.height;
            break;
        case kBottom:
            movement.y = -(origin.y + size.height);
            break;
        default:
            return std::nullopt;
    }
    node->setOpacity(255);
    node->setPosition(origin.x, origin.y);
    node->runAction(eng::Spawn::create(
        {eng::EaseExponentialIn::create(eng::MoveBy::create(seconds, movement)), eng::FadeOut::create(seconds)}));
    return given;
}

// Slides the items of the list that show in from the right (in) or out to the right
// (out), each a little later than the one before; the last item's duration, 0 for none.
double slideListItems(CUIList* list, bool in) {
    list->StopInertiaMove();
    list->UpdateAllItemPos();
    int first = -1, count = 0;
    list->GetItemIndexInRegion(first, count);
    const float screen = eng::Director::shared()->winSize().width;
    double last = 0;
    for (int i = 0; i < count; ++i) {
        CUIInterface* item = list->GetItem(first + i);
        if (!item) continue;
        const double duration = 0.1 + 0.05 * i;
        const float seconds = static_cast<float>(duration);
        if (in) {
            item->setPosition(item->getPosition() + eng::Vec2{screen, 0});
            item->runAction(eng::EaseSineOut::create(eng::MoveBy::create(seconds, {-screen, 0})));
        } else {
            item->runAction(eng::EaseSineIn::create(eng::MoveBy::create(seconds, {2 * screen, 0})));
        }
        last = duration;
    }
    return last;
}

double UIListFadeIn(CUIList* list) { return slideListItems(list, true); }
double UIListFadeOut(CUIList* list) { return slideListItems(list, false); }

constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(GetUIInterface),
    CC_SCRIPT_FN(GetUIRootLayer),
    CC_SCRIPT_FN(UIShow),
    CC_SCRIPT_FN(UIHide),
    CC_SCRIPT_FN(IsUIShow),
    CC_SCRIPT_FN(AllUIHide),
    CC_SCRIPT_FN(SetUIActionDelayTime),
    CC_SCRIPT_FN(UICommandRegister),
    CC_SCRIPT_FN(GetUINodeScreenRect),
    CC_SCRIPT_FN(UINodeFadeIn),
    CC_SCRIPT_FN(UINodeFadeOut),
    CC_SCRIPT_FN(UIListFadeIn),
    CC_SCRIPT_FN(UIListFadeOut),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::Windows{kTableName, kClassName, kFunctions};
