// Global functions that scripts call on every platform but that have no effect on this
// one (text views, web views, social posts, screenshots, the idle timer). They accept any
// arguments after the table and return nothing, except GetTextViewText.
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

void NoEffect() {}
const char* GetTextViewText() { return ""; }

constexpr eng::script::BoundFunction kFunctions[] = {
    eng::script::fn<&NoEffect>("ShowSendMailTextView"),
    eng::script::fn<&NoEffect>("HideSendMailTextView"),
    eng::script::fn<&NoEffect>("ShowSendMailResult"),
    eng::script::fn<&NoEffect>("SetCanSend"),
    eng::script::fn<&NoEffect>("SetTextViewEdit"),
    eng::script::fn<&NoEffect>("ShowWebView"),
    eng::script::fn<&NoEffect>("HideWebView"),
    eng::script::fn<&NoEffect>("ClearBulletinNotes"),
    eng::script::fn<&NoEffect>("PostWeiBo"),
    eng::script::fn<&NoEffect>("PostWeiBoWithPic"),
    eng::script::fn<&NoEffect>("Screenshot"),
    eng::script::fn<&NoEffect>("InitIdleTimer"),
    eng::script::fn<&NoEffect>("SetIdleTimerEnable"),
    CC_SCRIPT_FN(GetTextViewText),
};

}  // namespace

const eng::script::BindingClass CGlobalScriptFuntion::WithoutEffect{kTableName, kClassName, kFunctions};
