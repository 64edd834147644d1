-- The friend window of the sample game: the friend list and the friend requests as lists of
-- pooled rows, a user id field with its add button, an accept button on every request row,
-- a status line for the server's answers, and the mail and close buttons. Whenever it fills
-- the lists or sets the status it prints what the widgets now hold. The first time it is
-- shown it plays the player itself: it types the resident Tomas's id into the field and
-- presses add, presses accept on the first request, and once the server has answered both
-- it presses the mail button.

local ListRows = require "ListRows"

local window, friends, requests
local setStatus
local kTomas = "9002"
-- Raised by the network manager once every answer to the window's requests is in.
local kAnswered = "GED_SHOW_MYFRIEND"
local played = false
local mailWhenAnswered = false

-- What the status line says to a prompt of the friend functions.
local kPrompts = {UserIdError = "That is not a user id"}

local function say(text)
    print("[Friend] " .. text)
end

local function node(name)
    return window:GetUINodeByName(name)
end

local function counted(count, what)
    return string.format("%d %s%s", count, what, count == 1 and "" or "s")
end

function Friend_Init()
    window = Global:GetUIInterface("Friend")
    setStatus = ListRows.statusLine(window, "[Friend]")
    friends = node("Friends")
    requests = node("Requests")
    friends:SetViewCut(true)
    requests:SetViewCut(true)
    for _, event in ipairs({kAnswered, "GED_ACKADDSTRANGE_SUCCESS", "GED_ADDFRIEND_STATUS", "GED_SHOW_PROMPT"}) do
        Global:UICommandRegister(window, event)
    end
    node("UserId"):SetPlaceHolder("User id")
    node("UserId"):SetInputCountLimit(19)
    node("Add"):SetEvent("Activate", "Friend_OnAddButton")
    node("Mail"):SetEvent("Activate", "Friend_OnMailButton")
    node("Close"):SetEvent("Activate", "Friend_OnCloseButton")
end

local function fillPerson(row, name, userId, level)
    row:GetUINodeByName("Name"):SetText(name)
    row:GetUINodeByName("Id"):SetText("id " .. userId)
    row:GetUINodeByName("Level"):SetText("Lv " .. level)
end

local function fillFriends()
    friends:RemoveAllItem()
    local count = Global:GetFriendCount()
    node("FriendsHeader"):SetText(counted(count, "friend"))
    say(node("FriendsHeader"):GetText())
    for position = 0, count - 1 do
        local index = Global:GetFriendIndexByOrder(position)
        local _, name, _, level, _, _, userId = Global:GetFriendInfo(index)
        local card, cardLevel = Global:GetFriendCardInfo(index)
        friends:AddListItemWithUIFile("FriendItem.xml")
        local row = friends:GetListItem(position)
        fillPerson(row, name, userId, level)
        row:GetUINodeByName("Card"):SetText(string.format("card %d, Lv %d", card, cardLevel))
        say(string.format("friend %d: %s", position, ListRows.shown(row, {"Name", "Id", "Level", "Card"})))
    end
end

local function fillRequests()
    requests:RemoveAllItem()
    local count = Global:GetFriendAskItemCount()
    node("RequestsHeader"):SetText(counted(count, "request"))
    say(node("RequestsHeader"):GetText())
    for position = 0, count - 1 do
        local _, name, _, level, _, _, userId = Global:GetFriendAskInfo(Global:GetFriendAskIndexByOrder(position))
        requests:AddListItemWithUIFile("FriendRequestItem.xml")
        local row = requests:GetListItem(position)
        fillPerson(row, name, userId, level)
        local accept = ListRows.handler("Friend_OnAcceptRow", position, Friend_OnAcceptButton)
        row:GetUINodeByName("Accept"):SetEvent("Activate", accept)
        say(string.format("request %d: %s", position, ListRows.shown(row, {"Name", "Id", "Level"})))
    end
end

-- The add button: asks to be friends with the player whose id is in the field.
function Friend_OnAddButton()
    local userId = node("UserId"):GetText()
    say("add button: " .. userId)
    setStatus("Asking " .. userId)
    Global:RequestAddFriend(userId)
end

-- The accept button of the request row at that position.
function Friend_OnAcceptButton(position)
    local index = Global:GetFriendAskIndexByOrder(position)
    if not index then
        return
    end
    local row = requests:GetListItem(position)
    row:GetUINodeByName("Accept"):SetEnable(false)
    say("accept button: " .. row:GetUINodeByName("Name"):GetText())
    Global:RequsetAskForFriend(index, 1)
end

function Friend_OnMailButton()
    Global:UIHide(window)
    Global:UIShow(Global:GetUIInterface("Mail"))
end

function Friend_OnCloseButton()
    Global:UIHide(window)
end

function Friend_OnShow()
    fillFriends()
    fillRequests()
    if played then
        return
    end
    played = true
    node("UserId"):SetText(kTomas)
    Friend_OnAddButton()
    Friend_OnAcceptButton(0)
    mailWhenAnswered = true
    Global:SetAckFinishEvent(kAnswered)
end

function Friend_OnClose()
    Global:UIHide(window)
end

function Friend_OnEvent(name)
    if name == kAnswered then
        fillFriends()
        fillRequests()
        if mailWhenAnswered then
            mailWhenAnswered = false
            Friend_OnMailButton()
        end
    elseif name == "GED_ACKADDSTRANGE_SUCCESS" then
        node("UserId"):SetText("")
        setStatus("Friend request sent")
    elseif name == "GED_ADDFRIEND_STATUS" then
        setStatus("Asked already")
    elseif name == "GED_SHOW_PROMPT" and Global:IsUIShow(window) then
        local key = Global:GetEventParam(0)
        setStatus(kPrompts[key] or key)
    end
end
