-- The social road against the development server, one step after the other: each step sends
-- its requests and asks for GED_SHOW_MAINFACE once every answer (and every request the
-- answers brought) is in; the next step starts there. Every line printed starts with "road".

local kStepDone = "GED_SHOW_MAINFACE"
local kMira, kTomas = 9001, 9002

local function say(...)
    print("road", ...)
end

local function friendNames()
    local names = {}
    for position = 0, Global:GetFriendCount() - 1 do
        local _, name = Global:GetFriendInfo(Global:GetFriendIndexByOrder(position))
        names[#names + 1] = name
    end
    table.sort(names)
    return table.concat(names, ",")
end

local function golds()
    return (Global:GetGoldsAndDiamonds())
end

local steps = {
    -- A friend added by id, the resident's request accepted.
    function()
        say("requests", Global:GetFriendAskItemCount(), (select(2, Global:GetFriendAskInfo(0))))
        Global:RequestAddFriend(tostring(kTomas))
        Global:RequsetAskForFriend(Global:GetFriendAskIndexByOrder(0), 1)
    end,
    -- A mail through the word filter to a friend, and the mail list with the answer.
    function()
        say("friends", Global:GetFriendCount(), friendNames())
        local text = Global:GetRejectSensitiveWords("hello darn Mira", "*")
        say("writes", text)
        Global:SendMailToFriend(Global:GetFriendIndexById(kMira), text)
        Global:RequestGetFriendMail()
    end,
    -- The answer read, the welcome mail's gift drawn.
    function()
        for position = 0, Global:GetMailListCount() - 1 do
            local index = Global:GetMailIndexByOrder(position)
            if Global:GetMailType(index) == 0 then
                local sender, name = Global:GetFriendMailInfo(index)
                Global:SaveReadMail(index)
                local info = {Global:GetFriendMailInfo(index)}
                say("friend mail", sender, name, info[9], "read", tostring(info[10]))
            else
                local info = {Global:GetSysMailInfo(index)}
                say("system mail", info[1], "gift", info[2], info[13])
                Global:ReceiveMailGiftWidthIndex(index)
            end
        end
        say("unread", Global:GetUnreadMailCount())
    end,
    -- A quest prize taken.
    function()
        say("golds after the gift", golds())
        for index = 0, Global:GetQuestNum() - 1 do
            local id = Global:GetQuestIDByIndex(index)
            local prize, _, _, name = Global:GetQuestInfoByID(id)
            if prize == 1 then
                say("quest prize", id, name)
                Global:ReqTaskCompleteWithID(id)
            end
        end
    end,
    -- The arena's opponents.
    function()
        say("golds after the quest", golds(), "obtainable", tostring(Global:IsAnyTaskObtainable()))
        Global:RequestArenaInfo()
    end,
    function()
        local reports = select(6, Global:GetArenaBattlefieldInfo(0))
        local names = {}
        for report = 0, reports - 1 do
            local _, name = Global:GetArenaBattlefieldReportInfo(0, report)
            names[#names + 1] = name
        end
        say("arena opponents", table.concat(names, ","))
        say("done")
    end,
}

local nextStep = 1

local function runStep()
    local step = steps[nextStep]
    nextStep = nextStep + 1
    if not step then return end
    step()
    if nextStep <= #steps then Global:SetAckFinishEvent(kStepDone) end
end

local address, port = Global:GetConnectData()
Global:SetLoginInfo(address, port, "road")
GameState:StateChangeToLogin()
Global:RequestUserAccount()

function social_road_OnEvent(name)
    if name == "GED_USER_ACCOUNT_STATE" and Global:GetEventParam(0) == "GetAccount_NoExist" then
        Global:SetUserAccountInfo("userName", "Road")
        Global:SetUserAccountInfo("vocation", 1)
        Global:SendRegistData()
    elseif name == "GED_REGISTER_SUCCEED" then
        Global:SendLoginData()
    elseif name == "GED_LOGIN_SCCEED" then
        GameState:StateChangeToRun()
        Global:RequestPlayerData()
        Global:SetAckFinishEvent("GED_ENTER_GAME")
    elseif name == "GED_ENTER_GAME" or name == kStepDone then
        runStep()
    elseif name == "GED_SHOW_PROMPT" then
        say("prompt", Global:GetEventParam(0))
    elseif name == "GED_ACKADDSTRANGE_SUCCESS" or name == "GED_SEND_RESULT" or name == "GED_RECEIVE_MAILGIFT_SUCCESS"
        or name == "GED_UPDATE_MISSION" or name == "GED_UPDATE_SPORTS" then
        say("event", name, Global:HasEventParam(0) and Global:GetEventParam(0) or "")
    end
end
