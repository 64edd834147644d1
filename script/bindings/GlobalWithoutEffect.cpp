// Global functions that scripts call on every platform but that have no effect on this
// one (text views, web views, social posts, screenshots, the idle timer). They accept any
// arguments after the table and return nothing, except GetTextViewText.
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

void NoEffect() {}
const char* GetTextViewText() { return ""; }

constexpr cc::script::BoundFunction kFunctions[] = {
    cc::script::fn<&NoEffect>("ShowSendMailTextView"),
    cc::script::fn<&NoEffect>("HideSendMailTextView"),
    cc::script::fn<&NoEffect>("ShowSendMailResult"),
    cc::script::fn<&NoEffect>("SetCanSend"),
    cc::script::fn<&NoEffect>("SetTextViewEdit"),
    cc::script::fn<&NoEffect>("ShowWebView"),
    cc::script::fn<&NoEffect>("HideWebView"),
    cc::script::fn<&NoEffect>("ClearBulletinNotes"),
    cc::script::fn<&NoEffect>("PostWeiBo"),
    cc::script::fn<&NoEffect>("PostWeiBoWithPic"),
    cc::script::fn<&NoEffect>("Screenshot"),
    cc::script::fn<&NoEffect>("InitIdleTimer"),
    cc::script::fn<&NoEffect>("SetIdleTimerEnable"),
    CC_SCRIPT_FN(GetTextViewText),
};

}  // namespace

const cc::script::BindingClass CGlobalScriptFuntion::WithoutEffect{kTableName, kClassName, kFunctions};
