// Registration of the script tables and classes: after start-up the four game tables and
// the UI and action classes are globals (and a script run once the game has initialised can
// call them), a widget class derives from CUINode, and every table holds exactly the
// functions of its list, typed here apart from the code.
#include <gtest/gtest.h>

#include <set>
#include <string>

extern "C" {
#include <lua.h>
}

#include "../app/GameLaunchFixture.h"
#include "engine/script/ScriptEngine.h"
#include "script/ScriptSystem.h"

namespace {

// Names are compared exactly, so an odd spelling such as "ClearSellRquipmentInfo" or
// "RequsetAskForFriend" belongs to the contract with the scripts. Tidying one here makes the
// comparison fail unless the registered name changes with it. Order and grouping serve the reader
// alone, because the set sorts its entries.
const std::set<std::string> kGlobal = {
    // Environment and time
    "IsDebugModel", "IsResUpdataEnable", "GetGameRunTime", "GetLocalTime", "gettimeofday", "GetVersionString",
    "GetClientVer", "GetLanguage", "GetBusinessPlatform", "GetAccountPlatform", "GetBPVendrixChannel",
    "IsRatio16X9", "GetContentScaleFactor", "GetUIScaleFactor", "NeedShowBlackCurtain", "IsPackageRes",
    "GetCardMaxCount",
    // Message boxes and text utilities
    "ShowMessageBox", "GetInt32Bit", "ColorFromString", "GetStringComponentsSeperatededByChar", "GetIsPureNumber",
    "BreakAtNearestSpace", "GetBufferMD5", "GetStrByDic", "GetAnalyseStrByDic", "GetHaveSensitiveWords",
    "GetRejectSensitiveWords",
    // Windows and UI animation
    "GetUIInterface", "GetUIRootLayer", "UIShow", "UIHide", "IsUIShow", "AllUIHide", "SetUIActionDelayTime",
    "UINodeFadeIn", "UINodeFadeOut", "UIListFadeIn", "UIListFadeOut", "GetUINodeScreenRect",
    // Events
    "UICommandRegister", "GetEventParam", "HasEventParam", "PushEvent", "AddDelayGroupCommand",
    "ClearDelayGroupCommand", "SetAckFinishEvent",
    // Audio
    "SetBackgroundMusic", "StopBackgroundMusic", "PlayEffect", "PlayEffectWithKey", "IsBackgroundMusicEnable",
    "SetBackgroundMusicEnable", "IsEffectEnable", "SetEffectEnable",
    // Servers, web addresses and announcements
    "RequestPlatformServerInfo", "GetGameServerIp", "GetGameServerPort", "GetConnectData", "GetConnectDefaultData",
    "GetGameUrlByKey", "SetGameUrlByKey", "RequestAnnouncement", "AnnouncementIsSet", "GetAnnoucementInfo",
    "GetContentAtIndex", "ShowAnnouncementAtMessageBox", "RequestBulletin", "GetBulletinNotesNum",
    "AllNotesHasDisplayed", "GetBulletinNoteAtIndex", "IsSysNoticeOccured", "GetBulletinIntervals",
    "InitOfficialTips", "GetTipByIndex", "RequestHelpInfo", "GetHelpInfoNum", "GetHelpInfoAtIndex", "OpenURL",
    // Login, local user record and accounts
    "SetLoginInfo", "SetOnline", "IsOnline", "GetUserAccountInfo", "SetUserAccountInfo", "GetUserData",
    "SaveUserData", "CreateNewUserData", "InitAccountInfo", "SendRegistData", "SendLoginData",
    "RequestLoginScheduling", "StopLoginScheduling", "GetNewcomerSchedule", "SetNewcomerSchedule",
    "GetMaxNewcomerSchedule", "SetMaxNewcomerSchedule", "IsNewcomer", "IsPerfectChipPrefered",
    "SetPerfectChipPrefered", "GetIdleTimerEnable", "RequestAccountData", "IsQuickLoginMode", "SetQuickLoginMode",
    "SaveAccountData", "LoadAccountData", "ClearAccountData", "IsAccountValid", "GetAccountData",
    "ReqBindPlatAccount", "AccountBindSuccessSetDocument",
    // Game tables
    "GetTableData_Card", "GetTableData_CardActivation",
    "GetTableData_CardActivationItemIdByIndex", "GetTableData_CombatScene", "GetTableData_SkillEffect",
    "GetTableData_InitiativeSkill", "GetTableData_PassiveSkill", "GetTableData_CaptainSkill", "GetTableData_Player",
    "GetTableData_CardLevelUp", "GetTableData_Equipment", "GetTableData_Suit", "GetTableData_ArenaReward",
    "GetTableData_CardMap", "GetTableData_InstanceExplain", "GetTableData_ActivityFbExplain",
    "GetCardEvolutionInfo", "GetPeeragesInfo", "GetInviteTaskNum",
    // Combat reward injection
    "AddRewardCardData", "AddRewardEquipmentData",
    // Accepted and without effect on this platform
    "ShowSendMailTextView", "HideSendMailTextView", "ShowSendMailResult", "SetCanSend", "SetTextViewEdit",
    "ShowWebView", "HideWebView", "ClearBulletinNotes", "PostWeiBo", "PostWeiBoWithPic", "Screenshot",
    "InitIdleTimer", "SetIdleTimerEnable", "GetTextViewText",
    // Servers and player record
    "GetGameServerNum", "GetGameServerInfoByIndex", "GetServerIndexByID", "SaveEverLoginedServerID",
    "GetEverLoginedServerID", "GetPlayerServerName", "GetUserBaseInfo", "GetUserGoldInfo", "GetGoldsAndDiamonds",
    "SetGoldsAndDiamonds", "GetUserStaminaInfo", "GetUserLeadershipInfo", "GetUserBuyStaminaInfo",
    "GetUserBuyBagInfo", "GetUserBuyFriendLimitInfo", "GetUserPeeragesInfo", "GetUserLootInfo",
    "GetUserPerfectChipInfo", "GetUserCurProgressAchievePoint", "SetUserInfo", "RequestUserInfo", "RequestTeamInfo",
    "RequestCardInfo", "RequestEquipInfoAsk", "RequestPlayerData", "RequestUserAccount", "CheckUserName",
    "GetBuyConfingValue", "GetPlayerLoginTime", "ClearAllMsgCheckCode", "GetPlayerInfo", "SetPlayerInfo",
    // Cards
    "GetCardCount", "GetCardInfo", "GetCardIndexById", "GetCardIndexByOrder", "GetCardTeamIndexByOrder",
    "ClearCard", "AddCard", "CardIsLock", "SetCardLock", "WriteLockCardIdToFile", "GetCardCollectionCount",
    "CheckCardInCollectionByID", "SaveCardCollectionToFile", "SetCardLearnableSkill", "SetCardCaptainSkill",
    "RequestCaptainLearnSkill", "ResetCaptainLearnSkill", "GetMaxFreeTimesToResetCapSkill",
    "GetCurrentFreeTimesToResetCapSkill", "GetDiamondForResetCaptainSkill",
    // Sale selection
    "AddSaleCard", "RemoveSaleCard", "ClearSaleCardList", "GetSaleCardCount", "GetSaleCardOrderAmount",
    "GetSaleCardTableIDByIndex", "GetSaleCardAmountAndTotalPrice", "GetSaleCardHigherCertainStarAmount",
    "RequestSoldCard",
    // Fusion and evolution
    "SetFusionMainCardByIndex", "GetFusionMainCardIndex", "GetMaterialCardList", "ClearMaterialCardList",
    "AddMaterialCard", "RemoveMaterialCard", "HasMaterialCard", "GetMaterialCardListTemp",
    "ClearMaterialCardListTemp", "AddMaterialCardTemp", "RemoveMaterialCardTemp", "InitMaterialCardListTemp",
    "GetMaterialCardHigherCertainStarAmount", "RequestCardFusion", "ClearEvolveMaterials", "AddEvolveMaterial",
    "RemoveEvolveMaterial", "CardIsEvolveMaterial", "GetEvolveMaterialByIndex", "ReqestCardEvolutionAsk",
    "RequestCardDecompose",
    // Team, line-up and selection order
    "ClearTeamMember", "AddTeamMember", "GetTeamMemberCount", "GetTeamMemberCardId", "CardIsTeamMember",
    "GetMemberCardId", "RequestTeamOrder", "RequestTeamOrderById", "GetLineupDataItem", "SetLineupDataItem",
    "WriteLineupDataToFile", "WriteArenaTeamDataToFile", "AddSelectMemberOrder", "ClearSelectMemberOrder",
    "GetSelectMemberOrder",
    // Equipment and chips
    "AddEquipInfo", "GetEquipChipsStation", "GetEquipSuitCount", "GetEquipSuitByIndex", "AddSellEquipmentInfo",
    "ClearSellRquipmentInfo", "GetSellRquipmentInfoCount", "GetSellRquipmentItemInfo", "RequestSellEquipment",
    "RequestChipExchange", "GetCardChipInfoCount", "GetCardChipItemInfoByIndex", "GetCardChipOrderByIndex",
    // Instances
    "GetFbInfo", "GetFbNodeInfo", "ClearFbInfo", "AddFbInfo", "RequestMsgFbConfirm", "GetActivityFbInfoCount",
    "GetActivityFbInfoItemByIndex", "GetActivityFbInfoItemByFbId", "GetActivityFbNodeInfoByFbId",
    "RequestUpdateActivityFbInfo",
    // Friends and strangers
    "GetFriendCount", "GetFriendIndexByOrder", "GetFriendIndexById", "GetFriendInfo", "GetFriendCardInfo",
    "GetFriendAskItemCount", "GetFriendAskIndexByOrder", "GetFriendAskInfo", "GetFriendAskCardInfo",
    "RequestAddFriend", "RequestDelFriend", "RequsetAskForFriend", "RequsetAddStranger", "GetInviteFriendListCount",
    "GetInviteStrangerListCount", "GetInviteFriendListItem", "GetInviteStrangerLisItem", "GetInviteFriendCardInfo",
    "GetInviteStrangerCardInfo", "GetInviteFriendIndex", "SetInviteFriendIndex", "GetInviteCount",
    "GetRequestInviteListIntervalTime", "RequestInviteFriend", "RemoveInviteListItem", "GetGiftStaminaCount",
    "GetUserReciveFriendGiftCountInfo", "RequestGiftOrReciveStamina",
    // Invite prizes
    "RequestInviteFriendInfo", "GetInviteFriendInfo", "RequestInviteFriendPrize", "RequestInvitePrizeWithID",
    "GetInviteFriendNum", "GetInvitFriendNumWithInviteType", "GetTotalInviteFriNum", "GetInvitNeedUserLv",
    "GetInviteTaskInfo", "GetIsAnyInvitePrizeObtainable",
    // Mail
    "GetMailListCount", "GetMailIndexByOrder", "GetMailType", "GetFriendMailInfo", "GetSysMailInfo",
    "DeleteMailToServerWithIndex", "ReceiveMailGiftWidthIndex", "SendMailToFriend", "RequestGetFriendMail",
    "SaveReadMail", "GetUnreadMailCount",
    // Quests and achievements
    "GetQuestNum", "GetQuestIDByIndex", "GetQuestInfoByID", "IsAnyTaskObtainable", "ReqTaskCompleteWithID",
    "GetAchievementDataCount", "GetAchieveDataInfoWithIndex", "RequestObtainAchPrizeWithID", "GetAchieveAniAchID",
    "GetPopFrontAchieveDataInfo", "RequestAchievementList", "GetIsObtainAchievePrize",
    // Arena
    "RequestArenaInfo", "RequestArenaMarkRewardListInfo", "RequestCurrentArenaStatus", "RequestArenaExit",
    "RequestCurrentArenaLockCard", "RequestArenaEnter", "RequestBuyArenaAttackCount", "RequestArenaEncouragement",
    "RequestGetArenaMarkReward", "JudgeCurrentArenaStatusRequestMsg", "GetArenaBaseInfo",
    "GetArenaBattlefieldIndexByType", "GetArenaBattlefieldInfo", "GetArenaDifficultyInfo",
    "GetArenaBattlefieldReportInfo", "GetArenaBattlefieldTeamMember", "GetArenaMarkExchangeItemNum",
    "GetArenaMarkExchangeItemInfoOrder", "GetArenaMarkExchangeItemInfo", "GetBuyArenaAttcakCountInfo",
    "ArenaCardIsLock", "GetPvPTeamMemberId", "CardIsPvPTeamMember", "SetPvPTeamMember", "RemovePvPTeamMember",
    "ClearPvPTeamMemberWithType", "RequestFightPlayback",
    // Raffle and purchases
    "RequestRaffleMessage", "GetRaffleCount", "GetRaffleCardInfo", "RequestBuyStamina", "RequestBuyBag",
    "RequestBuyFriendLimit", "GetCurrentStaminaCount", "GetPeeragesAward", "RequestPeeragesAward",
    "RequestPeeragesUp", "AddCollectDataItem",
};
// Kept as a separate number because comparing the two sets cannot notice a function that vanished
// from both the registration and the list. A name typed twice does not help to reach it either,
// since the set keeps one copy. Adding or removing a Global function means changing the list and
// this number together.
constexpr size_t kGlobalFunctions = 364;

// Compared whole with the GameState table, in both directions: a name here that is not registered
// fails, and so does a registered function that is not here.
const std::set<std::string> kGameState = {
    "GetGameState", "StateChangeToDownload", "StateChangeToLogin", "StateChangeToRun", "StateChangeToCombat",
    "StartDownloader", "StopDownloader", "GetDownloaderState", "GetDownloadResTotalNum", "GetDownloadResNum",
};

// Unlike the other three lists, this one is compared without the filter for names awaiting their
// subsystem, so each name must be registered. Its size is checked too: 17 + 13 + 2 + 7 + 6 + 1 + 7
// over the groups below makes 53.
const std::set<std::string> kCombat = {
    // Fight record
    "GetMaxLimitRoundNum", "GetRoundTotalNum", "GetActionTotalNum", "GetActionData", "GetCombatHitTarget",
    "GetCombatHitDataByTarget", "GetMemberNum", "GetMemberInfo", "GetMemberHP", "GetMemberRoundAttr",
    "InitMemberRoundAttr", "GetCombatType", "GetSceneID", "GetSceneRound", "IsEnemyDestroyed", "GetTeamDestroyCount",
    "GetTeamReliveMaxLimit",
    // Pacing and state set by the scripts
    "SetCombatScheduling", "AddCombatDelayHitEvent", "GetTargetDelayHitDuration", "SetCurrRound", "GetCurrRound",
    "SetCurrAction", "GetCurrAction", "SetCurrMemberReliveCount", "GetCurrReliveCount", "SetMemberRelive",
    "SetFormation", "GetResurgeCost", "GetProresurgeCost",
    // Requests
    "RequestNextRoundCombatData", "RequestCombatReward",
    // Rewards and drops
    "GetRewardBaseData", "GetRewardCardInfo", "GetRewardEquipmentInfo", "GetRewardChipInfo", "GetComabatDropNum",
    "GetComabatDropData", "GetComabatDropBeforData",
    // Arena fight information
    "GetArenaEnemyInfo", "GetArenaInfo", "GetArenaEnemyCardNum", "GetArenaMyCardNum", "GetArenaEnemyCardInfo",
    "GetArenaMyCardInfo",
    // Presentation
    "GetCombatFont",
    // Scripted fights
    "SetOffline_ClearCombatMember", "SetOffline_SetSceneInfo", "SetOffline_PushCombatMember",
    "SetOffline_AddCombatRound", "SetOffline_PushCombatActionData", "SetOffline_PushCombatHitTarget",
    "SetOffline_SetDropData",
};

// The mixed naming styles, with and without underscores, are what scripts have to type, so they
// are kept letter for letter. No separate count guards this list; a name dropped from both the
// table and the list would go unnoticed.
const std::set<std::string> kGlobalPlatform = {
    "Loginto", "Is_Logined", "Check_Version", "Is_VersionMatched", "Enter_Center",
    "Enter_Forum", "SendReqUin", "IsUinReady", "SendGameInfoToSDK", "ShowSendMailDlg",
};

// Functions whose native operation is not part of the build yet: they must not be
// registered until it is. (None at present.)
const std::set<std::string> kAwaitingTheirSubsystem = {};

// GoogleTest builds a new fixture object for each test, so inited and execResult start afresh
// every time. A test calls startGame first; the Lua helpers below it read the state of the engine
// that the launch brings up.
class RegistrationTest : public apptest::GameLaunchFixture {
protected:
    // Starts the game and runs frames until GED_APPLICATION_INITED has been delivered,
    // then runs `atInited` in that delivery, as cardcore-run --exec does.
    void startGame(const char* atInited = nullptr) {
        // The lambda outlives this statement and may run during a later frame, so it captures the
        // pointer atInited, not a copy of the text. The text must stay alive until then; the
        // string literal passed by the first test lives as long as the program.
        launchGame([this, atInited] {
            // Set before the script runs, so the wait below ends even when the script fails; that
            // failure then shows in execResult and not as a launch that never finished.
            inited = true;
            // Running the text inside the delivery, and not after startGame returns, proves that
            // the tables can already be called at that moment. With no text, execResult keeps its
            // initial -1.
            if (atInited) execResult = CScriptSystem::SharedManager()->DoString(atInited);
        });
        // Gives the launch at most four steps of 0.25, 1.0 in total, and stops at the first one
        // after which the callback has run. The bound turns an event that never comes into a
        // failed assertion instead of an endless loop.
        for (int frame = 0; frame < 4 && !inited; ++frame) frames.step(0.25);
        // ASSERT_TRUE needs a function that returns void, which is why startGame reports through
        // members. On failure it leaves this helper, not the calling test, whose remaining lines
        // still run.
        ASSERT_TRUE(inited);
    }

    // Asks the engine manager for the state on each call instead of caching it, so it is valid
    // only once the engine exists, that is after startGame.
    lua_State* L() { return eng::ScriptEngineManager::shared()->engine()->luaState(); }

    // Gives Lua's own name for the type of the global. An absent global is pushed as nil and comes
    // back as "nil", so a missing table shows as a readable mismatch with "table" and needs no
    // special case.
    std::string globalType(const char* name) {
        lua_getglobal(L(), name);
        std::string type = lua_typename(L(), lua_type(L(), -1));
        lua_pop(L(), 1);
        return type;
    }

    // The names of the functions in a global table, without the class events.
    std::set<std::string> functionsOf(const char* table) {
        // Stays empty when the global is missing or is no table. The expected lists compared with
        // it have entries, so a missing table fails the comparison and cannot pass by accident.
        std::set<std::string> names;
        lua_getglobal(L(), table);
        if (!lua_istable(L(), -1)) {
            // lua_getglobal pushed a value even here, so the early return must drop it to leave
            // the stack as it was found.
            lua_pop(L(), 1);
            return names;
        }
        // A nil key tells lua_next to start from the beginning. From here the table sits at index
        // -2, under the key, which is what the loop condition relies on.
        lua_pushnil(L());
        // Each turn replaces the key with the next key and its value, so the key is at -2 and the
        // value at -1. The walk is raw: it sees entries stored in the table itself, not ones
        // reached through a metatable. The order is unspecified, which is harmless as the names go
        // into a set.
        while (lua_next(L(), -2)) {
            // The key's type must be tested before lua_tostring touches it. That call turns a
            // number key into a string in place, and lua_next would then lose its position in the
            // table.
            if (lua_type(L(), -2) == LUA_TSTRING && lua_isfunction(L(), -1)) {
                std::string name = lua_tostring(L(), -2);
                // rfind with position 0 can match only at the start, so "__index" gives 0 and is
                // skipped, while a name with the underscores further in gives npos and is kept.
                if (name.rfind("__", 0) != 0) names.insert(name);
            }
            // Removes the value alone; the key has to stay on top for the next lua_next call.
            lua_pop(L(), 1);
        }
        // At the end lua_next pops the last key and pushes nothing, so just the table is left to
        // remove.
        lua_pop(L(), 1);
        return names;
    }

    // Takes the awaiting names out of an expected list. With that set empty the result equals the
    // input; if it held "Loginto", the platform list would shrink from 10 names to 9, and the test
    // would fail as soon as that function was registered while still marked as awaiting.
    static std::set<std::string> registeredPartOf(const std::set<std::string>& all) {
        std::set<std::string> registered;
        for (const std::string& name : all)
            if (!kAwaitingTheirSubsystem.count(name)) registered.insert(name);
        return registered;
    }

    bool inited = false;
    // Starts at a value other than the 1 the first test expects, so a script that never ran cannot
    // be taken for one that succeeded.
    int execResult = -1;
};

TEST_F(RegistrationTest, TheGameTablesAreGlobalsOnceTheGameHasStarted) {
    // Both results go into Lua globals, not locals, because locals would be gone when the chunk
    // ends and the test reads them later from C++. The colon passes the table itself as a hidden
    // first argument, so the native functions must take 5 and 2 from behind it.
    startGame("started_state = GameState:GetGameState() bit = Global:GetInt32Bit(5, 2)");
    for (const char* name : {"Global", "Combat", "GameState", "Global_platform"})
        EXPECT_EQ(globalType(name), "table") << name;
    // The UI and action classes, and the engine's base classes they derive from.
    for (const char* name : {"CUIInterface", "CUINode", "CUITexture", "CUISpriteButton", "CUIText", "CUIList",
                             "CUIEffect", "CUISkeleton", "CUICustom", "CUIActionBtn", "CUINotePad", "CUIFloatPad",
                             "CCRepeatRoll", "CCExecuteScriptFunction", "CCRemoveChild", "CCTimeRolling",
                             "CSkeletonNodeAction", "CCSequenceEx", "CCUITextureProgressTimer",
                             "CSkeletonKeyFrameData", "CCRepeatForeverEx", "Node", "Layer", "Action"})
        EXPECT_EQ(globalType(name), "table") << name;
    // Checked before the values are read, so that a failed script is reported as such beside any
    // wrong numbers.
    EXPECT_EQ(execResult, 1);
    EXPECT_EQ(boxes.count("Lua Error"), 0);
    lua_getglobal(L(), "started_state");
    // This is the state as it was during the delivery, not at this line. lua_tonumber gives 0 for
    // nil, so neither this -1 nor the 1 below can come from a variable the script failed to set.
    EXPECT_EQ(lua_tonumber(L(), -1), -1);
    lua_getglobal(L(), "bit");
    // Bits count from zero: 5 is binary 101, so bit 2 is 1. Counting from one would pick the
    // middle digit and give 0.
    EXPECT_EQ(lua_tonumber(L(), -1), 1);
    // Drops both values pushed by the two lua_getglobal calls above.
    lua_pop(L(), 2);
}

TEST_F(RegistrationTest, EveryTableHoldsExactlyItsFunctions) {
    startGame();
    // Measures the full typed list, before awaiting names are taken out, so marking a function as
    // awaiting leaves the expected number unchanged.
    EXPECT_EQ(kGlobal.size(), kGlobalFunctions);  // the typed list is whole
    EXPECT_EQ(functionsOf("Global"), registeredPartOf(kGlobal));
    EXPECT_EQ(functionsOf("GameState"), registeredPartOf(kGameState));
    EXPECT_EQ(functionsOf("Global_platform"), registeredPartOf(kGlobalPlatform));
    EXPECT_EQ(kCombat.size(), 53u);
    // Compared directly with the full list, and the loop below accepts awaiting names from the
    // other three lists only. A Combat function therefore cannot be marked as awaiting unless both
    // places are changed.
    EXPECT_EQ(functionsOf("Combat"), kCombat);
    // Every name awaiting its subsystem is one of the lists (no stale entries).
    for (const std::string& name : kAwaitingTheirSubsystem)
        EXPECT_TRUE(kGlobal.count(name) || kGameState.count(name) || kGlobalPlatform.count(name)) << name;
}

}  // namespace
