-- The mail window of the sample game: the mail list (oldest first), reading a mail, drawing
-- a system mail's gift and writing to a friend through the word filter. It prints what it
-- shows. The headless runner has no touches: the first time the window is shown it reads
-- the first system mail and draws its gift, writes to the first friend, and when the
-- friend's answer has come, reads it.

local window
local kLetter = "Hello, thank you for the darn welcome!"
local pressed = false
local answerRead = false

local function say(text)
    print("[Mail] " .. text)
end

function Mail_Init()
    window = Global:GetUIInterface("Mail")
    for _, event in ipairs({"GED_USER_DATA_CHANGED_MAIL", "GED_RECEIVE_MAILGIFT_SUCCESS", "GED_SEND_RESULT",
                            "GED_SHOW_CARDFULL"}) do
        Global:UICommandRegister(window, event)
    end
    window:GetUINodeByName("Read"):SetEvent("Activate", "Mail_OnReadButton")
    window:GetUINodeByName("Gift"):SetEvent("Activate", "Mail_OnGiftButton")
    window:GetUINodeByName("Write"):SetEvent("Activate", "Mail_OnWriteButton")
    window:GetUINodeByName("Title"):SetText("Mail")
end

local function show()
    local lines = {}
    local function say(text)
        lines[#lines + 1] = text
        print("[Mail] " .. text)
    end
    say(string.format("mails: %d, unread %d", Global:GetMailListCount(), Global:GetUnreadMailCount()))
    for position = 0, Global:GetMailListCount() - 1 do
        local index = Global:GetMailIndexByOrder(position)
        if Global:GetMailType(index) == 0 then
            local _, sender, _, month, day, hour, minute, _, text, read = Global:GetFriendMailInfo(index)
            say(string.format("  %d. from %s, %d-%d %02d:%02d%s: %s", position, sender, month, day, hour, minute,
                              read and "" or " (new)", text))
        else
            local title, gift, _, _, _, _, _, _, text, read, amount = Global:GetSysMailInfo(index)
            say(string.format("  %d. %s%s: %s%s", position, title, read and "" or " (new)", text,
                              gift == 1 and string.format(" [gift: %d golds]", amount) or ""))
        end
    end
    window:GetUINodeByName("Mails"):SetText(table.concat(lines, "\n"))
end

-- The first mail of that type in the list's order, or nil.
local function firstMail(mailType)
    for position = 0, Global:GetMailListCount() - 1 do
        if Global:GetMailType(Global:GetMailIndexByOrder(position)) == mailType then return position end
    end
end

-- The read button of the mail at that position (the first when pressed): the whole text,
-- and it is read.
function Mail_OnReadButton(position)
    position = type(position) == "number" and position or 0
    local index = Global:GetMailIndexByOrder(position)
    if not index then return end
    local line
    if Global:GetMailType(index) == 0 then
        local _, sender, text = Global:GetFriendMailInfo(index)
        line = string.format("read %d: from %s: %s", position, sender, text)
    else
        local title, _, _, _, _, _, _, _, text = Global:GetSysMailInfo(index)
        line = string.format("read %d: %s / %s", position, title, text)
    end
    window:GetUINodeByName("OpenMail"):SetText(line)
    say(line)
    Global:SaveReadMail(index)
end

function Mail_OnGiftButton(position)
    position = type(position) == "number" and position or firstMail(1)
    if not position then return end
    say(string.format("gift button: %d", position))
    Global:ReceiveMailGiftWidthIndex(Global:GetMailIndexByOrder(position))
end

-- The write button: the text typed (the sample's letter until the window has a text
-- field), with its forbidden words masked, to the friend at that position of the friend
-- list (the first when pressed).
function Mail_OnWriteButton(friendPosition, text)
    friendPosition = type(friendPosition) == "number" and friendPosition or 0
    text = type(text) == "string" and text or kLetter
    local index = Global:GetFriendIndexByOrder(friendPosition)
    if not index then return end
    local _, name = Global:GetFriendInfo(index)
    local masked = Global:GetRejectSensitiveWords(text, "*")
    say(string.format("write button: to %s: %s", name, masked))
    Global:SendMailToFriend(index, masked)
end

function Mail_OnShow()
    show()
    if pressed then return end
    pressed = true
    local notice = firstMail(1)
    if notice then
        Mail_OnReadButton(notice)
        Mail_OnGiftButton(notice)
    end
    if Global:GetFriendCount() > 0 then Mail_OnWriteButton(0, kLetter) end
end

function Mail_OnClose()
    Global:UIHide(window)
end

function Mail_OnEvent(name)
    if name == "GED_RECEIVE_MAILGIFT_SUCCESS" then
        say(string.format("gift drawn: golds %d", Global:GetGoldsAndDiamonds()))
    elseif name == "GED_SEND_RESULT" then
        say("sent, result " .. Global:GetEventParam(0))
        -- The friend may have answered: fetch the list again.
        Global:RequestGetFriendMail()
        Global:SetAckFinishEvent("GED_USER_DATA_CHANGED_MAIL")
    elseif name == "GED_USER_DATA_CHANGED_MAIL" then
        show()
        local answer = firstMail(0)
        if answer and not answerRead then
            answerRead = true
            Mail_OnReadButton(answer)
            say(string.format("unread %d", Global:GetUnreadMailCount()))
        end
    elseif name == "GED_SHOW_CARDFULL" then
        say("the card bag is full")
    end
end
