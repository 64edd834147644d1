// Global functions: the statistics service (server list, game server, web addresses), the
// announcement, the bulletin, the official tips and the help pages.
#include "engine/ui/MessageBox.h"
#include "platform/services/VXAnnouncement.h"
#include "platform/services/VXBulletin.h"
#include "platform/services/VXHelp.h"
#include "platform/services/VXOfficialTips.h"
#include "platform/services/VXStatisticState.h"
#include "script/bindings/GlobalScriptFuntion.h"

namespace {

using eng::script::Out;

// These four helpers ask for the shared object on every call, so no pointer to a service is kept
// here between script calls.
VXStatisticState* statistics() { return VXStatisticState::sharedInstance(); }
CVXAnnouncement* announcement() { return CVXAnnouncement::sharedAnnouncement(); }
CVXBulletin* bulletin() { return CVXBulletin::sharedBulletin(); }
VXHelp* help() { return VXHelp::sharedInstance(); }

// Shorter announcement texts are not worth a message box.
constexpr std::size_t kShortestAnnouncementText = 11;

// Hands no result back to the script, and neither do the other Request functions here; what the
// services hold is read through the separate getters.
void RequestPlatformServerInfo() { statistics()->cRequestPlatformServerInfo(); }
std::string GetGameServerIp() { return statistics()->cGetGameServerIp(); }
// The port reaches the script as text, like the address, so a script must convert it before
// comparing it with a number.
std::string GetGameServerPort() { return statistics()->cGetGameServerPort(); }
std::string GetGameUrlByKey(const char* key) { return statistics()->cGetGameUrlByKey(key); }

void RequestAnnouncement() { announcement()->requestAnnouncement(); }
bool AnnouncementIsSet() { return announcement()->isSet(); }
// Two results in a fixed order: the date text, then the content count. Scripts receive them by
// position, so swapping them would break callers.
void GetAnnoucementInfo(Out& out) { out.values(announcement()->getDateText(), announcement()->getContentCount()); }
std::string GetContentAtIndex(int index) { return announcement()->getContentAtIndex(index); }
void ShowAnnouncementAtMessageBox() {
    const std::string& text = announcement()->getMessageText();
    // size() counts bytes, not characters: a text of 10 bytes shows nothing and one of 11 opens
    // the box. In UTF-8, four three-byte characters (12 bytes) are already enough.
    if (text.size() >= kShortestAnnouncementText) eng::messageBox(text, "");
}

void RequestBulletin() { bulletin()->RequestBulletin(); }
int GetBulletinNotesNum() { return bulletin()->getNotesNum(); }
bool AllNotesHasDisplayed() { return bulletin()->AllNotesHasDisplayed(); }
void GetBulletinNoteAtIndex(Out& out, int index) {
    const sBulletinInfo* note = bulletin()->GetBulletinNoteAtIndex(index);
    // With no note at that index the function adds no results, so a Lua caller reads nil for the
    // type and can use that to stop a loop. Otherwise it gets six values in the order below.
    if (!note) return;
    out.values(note->type, note->text, note->rankId, note->preCardId, note->cardId, note->secondText);
}
bool IsSysNoticeOccured() { return bulletin()->getSysNoticeOccured(); }
void GetBulletinIntervals(Out& out) {
    // The display interval comes first, then the request interval.
    out.values(bulletin()->getDisplayInterval(), bulletin()->getRequestInterval());
}

// GetTipByIndex below does not make this call itself; loading the local tips is a separate step
// for the script.
void InitOfficialTips() { CVXOfficialTips::sharedTips()->InitTipsFromLocal(); }
std::string GetTipByIndex(int index) { return CVXOfficialTips::sharedTips()->GetTipByIndex(index); }

void RequestHelpInfo() { help()->cRequestHelpInfo(); }
int GetHelpInfoNum() { return help()->cGetHelpNum(); }
// Title and content are looked up separately with the same index. Unlike GetBulletinNoteAtIndex,
// there is no early return for a missing entry.
void GetHelpInfoAtIndex(Out& out, int index) {
    out.values(help()->cGetHelpTitleByIndex(index), help()->cGetHelpContentByIndex(index));
}

// A function defined above reaches the BindingClass only through its entry in this table.
constexpr eng::script::BoundFunction kFunctions[] = {
    CC_SCRIPT_FN(RequestPlatformServerInfo),
    CC_SCRIPT_FN(GetGameServerIp),
    CC_SCRIPT_FN(GetGameServerPort),
    CC_SCRIPT_FN(GetGameUrlByKey),
    CC_SCRIPT_FN(RequestAnnouncement),
    CC_SCRIPT_FN(AnnouncementIsSet),
    CC_SCRIPT_FN(GetAnnoucementInfo),
    CC_SCRIPT_FN(GetContentAtIndex),
    CC_SCRIPT_FN(ShowAnnouncementAtMessageBox),
    CC_SCRIPT_FN(RequestBulletin),
    CC_SCRIPT_FN(GetBulletinNotesNum),
    CC_SCRIPT_FN(AllNotesHasDisplayed),
    CC_SCRIPT_FN(GetBulletinNoteAtIndex),
    CC_SCRIPT_FN(IsSysNoticeOccured),
    CC_SCRIPT_FN(GetBulletinIntervals),
    CC_SCRIPT_FN(InitOfficialTips),
    CC_SCRIPT_FN(GetTipByIndex),
    CC_SCRIPT_FN(RequestHelpInfo),
    CC_SCRIPT_FN(GetHelpInfoNum),
    CC_SCRIPT_FN(GetHelpInfoAtIndex),
};

}  // namespace

// The table has static storage, so the binding may refer to it for the whole run.
const eng::script::BindingClass CGlobalScriptFuntion::WebServices{kTableName, kClassName, kFunctions};
