-- The friend window of the sample game: the friend list and the friend requests, adding a
-- player by user id and accepting a request. It prints what it shows. The headless runner
-- has no touches: the first time the window is shown it presses its own buttons, adding the
-- development server's resident Tomas by id and accepting the first request, and once the
-- server has answered it opens the mail window.

local window
local kTomas = "9002"
-- Raised by the network manager once every answer to the window's requests is in.
local kAnswered = "GED_SHOW_MYFRIEND"
local pressed = false

local function say(text)
    print("[Friend] " .. text)
end

function Friend_Init()
    window = Global:GetUIInterface("Friend")
    for _, event in ipairs({kAnswered, "GED_ACKADDSTRANGE_SUCCESS", "GED_ADDFRIEND_STATUS", "GED_SHOW_PROMPT"}) do
        Global:UICommandRegister(window, event)
    end
    window:GetUINodeByName("Add"):SetEvent("Activate", "Friend_OnAddButton")
    window:GetUINodeByName("Accept"):SetEvent("Activate", "Friend_OnAcceptButton")
    window:GetUINodeByName("Mail"):SetEvent("Activate", "Friend_OnMailButton")
    window:GetUINodeByName("Title"):SetText("Friends")
end

-- Shows the lines of a list in its text node and prints them.
local function fill(node, lines)
    window:GetUINodeByName(node):SetText(table.concat(lines, "\n"))
    for _, line in ipairs(lines) do say(line) end
end

-- The two lists: friends in their order, then the requests.
local function show()
    local friends = {string.format("friends: %d", Global:GetFriendCount())}
    for position = 0, Global:GetFriendCount() - 1 do
        local index = Global:GetFriendIndexByOrder(position)
        local _, name, _, level, _, _, userId = Global:GetFriendInfo(index)
        local card, cardLevel = Global:GetFriendCardInfo(index)
        friends[#friends + 1] = string.format("  %s, id %s, level %d, card %d at level %d", name, userId, level,
                                              card, cardLevel)
    end
    fill("Friends", friends)
    local requests = {string.format("requests: %d", Global:GetFriendAskItemCount())}
    for position = 0, Global:GetFriendAskItemCount() - 1 do
        local _, name, _, level, _, _, userId = Global:GetFriendAskInfo(Global:GetFriendAskIndexByOrder(position))
        requests[#requests + 1] = string.format("  %s, id %s, level %d", name, userId, level)
    end
    fill("Requests", requests)
end

-- The add button, with the user id typed into the window (the resident Tomas until the
-- window has a text field).
function Friend_OnAddButton(userId)
    userId = type(userId) == "string" and userId or kTomas
    say("add button: asking " .. userId)
    Global:RequestAddFriend(userId)
end

-- The accept button of the request at that position of the list (the first when pressed).
function Friend_OnAcceptButton(position)
    position = type(position) == "number" and position or 0
    if position >= Global:GetFriendAskItemCount() then return end
    local _, name = Global:GetFriendAskInfo(Global:GetFriendAskIndexByOrder(position))
    say("accept button: " .. name)
    Global:RequsetAskForFriend(Global:GetFriendAskIndexByOrder(position), 1)
end

function Friend_OnMailButton()
    Global:UIHide(window)
    Global:UIShow(Global:GetUIInterface("Mail"))
end

function Friend_OnShow()
    show()
    if not pressed then
        pressed = true
        Friend_OnAddButton(kTomas)
        Friend_OnAcceptButton(0)
        Global:SetAckFinishEvent(kAnswered)
    end
end

function Friend_OnClose()
    Global:UIHide(window)
end

function Friend_OnEvent(name)
    if name == kAnswered then
        show()
        Friend_OnMailButton()
    elseif name == "GED_ACKADDSTRANGE_SUCCESS" then
        say("friend request sent")
    elseif name == "GED_ADDFRIEND_STATUS" then
        say("asked already")
    elseif name == "GED_SHOW_PROMPT" and Global:IsUIShow(window) then
        say("prompt " .. Global:GetEventParam(0))
    end
end
