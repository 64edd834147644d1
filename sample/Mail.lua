-- The mail window of the sample game: the mail list (oldest first) as pooled rows, each
-- with an open button and, for a gift, a draw button; the open mail; the friend a letter
-- goes to, with a button that picks the next friend; the letter field with its send button,
-- which masks the word filter's words; and a status line. Whenever it fills the list, opens
-- a mail or sets the status it prints what the widgets now hold. The first time it is shown
-- it plays the player itself: it opens the first system mail and draws its gift, types a
-- letter to the first friend and sends it, and when the friend's answer has come, opens it
-- and closes the window.

local ListRows = require "ListRows"

local window, mails
local setStatus
local kLetter = "Hello, thank you for the darn welcome!"
local kFriendMail = 0
local kGiftOfGolds = 1
local played = false
local answerOpened = false
local recipient = 0  -- position in the friend list

local function say(text)
    print("[Mail] " .. text)
end

local function node(name)
    return window:GetUINodeByName(name)
end

local function showCount()
    local count = Global:GetMailListCount()
    node("Count"):SetText(string.format("%d mail%s, %d unread", count, count == 1 and "" or "s",
                                        Global:GetUnreadMailCount()))
    say(node("Count"):GetText())
end

function Mail_Init()
    window = Global:GetUIInterface("Mail")
    setStatus = ListRows.statusLine(window, "[Mail]")
    mails = node("Mails")
    mails:SetViewCut(true)
    for _, event in ipairs({"GED_USER_DATA_CHANGED_MAIL", "GED_RECEIVE_MAILGIFT_SUCCESS", "GED_SEND_RESULT",
                            "GED_SHOW_CARDFULL"}) do
        Global:UICommandRegister(window, event)
    end
    node("Reading"):SetMultiLineEnable(true)
    node("Reading"):SetMultiTextWidth(470)
    node("Letter"):SetPlaceHolder("Write a letter")
    node("Letter"):SetInputCountLimit(120)
    node("NextFriend"):SetEvent("Activate", "Mail_OnNextFriendButton")
    node("Send"):SetEvent("Activate", "Mail_OnSendButton")
    node("Close"):SetEvent("Activate", "Mail_OnCloseButton")
end

-- What a mail shows: its kind, who or what it is from, its date, its text, whether it was
-- read, and the golds of its gift (nil without one).
local function mailAt(position)
    local index = Global:GetMailIndexByOrder(position)
    if not index then
        return nil
    end
    local mail = {index = index, kind = Global:GetMailType(index)}
    local month, day, hour, minute
    if mail.kind == kFriendMail then
        local _, sender
        _, sender, _, month, day, hour, minute, _, mail.text, mail.read = Global:GetFriendMailInfo(index)
        mail.from = "From " .. sender
    else
        local _, gift, amount
        mail.from, gift, _, _, month, day, hour, minute, mail.text, mail.read, amount = Global:GetSysMailInfo(index)
        if gift == kGiftOfGolds then
            mail.golds = amount
        end
    end
    mail.date = string.format("%d-%d %02d:%02d", month, day, hour, minute)
    return mail
end

local function fillRecipient()
    local index = Global:GetFriendIndexByOrder(recipient)
    local text = "To: nobody yet"
    if index then
        local _, name = Global:GetFriendInfo(index)
        text = "To: " .. name
    end
    node("To"):SetText(text)
    say(node("To"):GetText())
end

local function fill()
    mails:RemoveAllItem()
    showCount()
    for position = 0, Global:GetMailListCount() - 1 do
        local mail = mailAt(position)
        mails:AddListItemWithUIFile("MailItem.xml")
        local row = mails:GetListItem(position)
        row:GetUINodeByName("From"):SetText(mail.from)
        row:GetUINodeByName("Date"):SetText(mail.date)
        row:GetUINodeByName("New"):SetText(mail.read and "" or "new")
        row:GetUINodeByName("Gift"):SetText(mail.golds and string.format("%d golds", mail.golds) or "")
        local open = ListRows.handler("Mail_OnOpenRow", position, Mail_OnOpenButton)
        local draw = ListRows.handler("Mail_OnDrawRow", position, Mail_OnDrawButton)
        row:GetUINodeByName("Open"):SetEvent("Activate", open)
        row:GetUINodeByName("Draw"):SetEvent("Activate", draw)
        row:GetUINodeByName("Draw"):SetEnable(mail.golds ~= nil)
        row:GetUINodeByName("DrawLabel"):SetText(mail.golds and "Draw" or "")
        say(string.format("mail %d: %s", position, ListRows.shown(row, {"From", "Date", "New", "Gift"})))
    end
end

-- The first mail of that kind in the list's order, or nil.
local function firstMail(kind)
    for position = 0, Global:GetMailListCount() - 1 do
        if Global:GetMailType(Global:GetMailIndexByOrder(position)) == kind then
            return position
        end
    end
end

-- The open button of the mail row at that position: the mail in full, and it is read.
function Mail_OnOpenButton(position)
    local mail = mailAt(position)
    if not mail then
        return
    end
    node("Reading"):SetText(mail.from .. "\n" .. mail.date .. "\n" .. mail.text)
    say(string.format("open %d: %s", position, (node("Reading"):GetText():gsub("\n", " / "))))
    Global:SaveReadMail(mail.index)
    local row = mails:GetListItem(position)
    row:GetUINodeByName("New"):SetText("")
    showCount()
end

-- The draw button of the mail row at that position.
function Mail_OnDrawButton(position)
    local mail = mailAt(position)
    if not mail or not mail.golds then
        return
    end
    mails:GetListItem(position):GetUINodeByName("Draw"):SetEnable(false)
    setStatus(string.format("Drawing %d golds", mail.golds))
    Global:ReceiveMailGiftWidthIndex(mail.index)
end

function Mail_OnNextFriendButton()
    local count = Global:GetFriendCount()
    recipient = count > 0 and (recipient + 1) % count or 0
    fillRecipient()
end

-- The send button: the letter in the field, with the word filter's words masked, to the
-- friend the window shows.
function Mail_OnSendButton()
    local index = Global:GetFriendIndexByOrder(recipient)
    local letter = node("Letter"):GetText()
    if not index or letter == "" then
        setStatus(index and "Write a letter first" or "No friend to write to")
        return
    end
    local masked = Global:GetRejectSensitiveWords(letter, "*")
    node("Letter"):SetText(masked)
    setStatus("Sending: " .. node("Letter"):GetText())
    Global:SendMailToFriend(index, masked)
end

function Mail_OnCloseButton()
    say("close button")
    Global:UIHide(window)
end

function Mail_OnShow()
    fill()
    fillRecipient()
    if played then
        return
    end
    played = true
    local notice = firstMail(1)
    if notice then
        Mail_OnOpenButton(notice)
        Mail_OnDrawButton(notice)
    end
    node("Letter"):SetText(kLetter)
    Mail_OnSendButton()
end

function Mail_OnClose()
    Global:UIHide(window)
end

function Mail_OnEvent(name)
    if name == "GED_RECEIVE_MAILGIFT_SUCCESS" then
        setStatus(string.format("Gift drawn: golds %d", Global:GetGoldsAndDiamonds()))
    elseif name == "GED_SEND_RESULT" then
        node("Letter"):SetText("")
        setStatus("Sent, result " .. Global:GetEventParam(0))
        -- The friend may have answered: fetch the list again.
        Global:RequestGetFriendMail()
        Global:SetAckFinishEvent("GED_USER_DATA_CHANGED_MAIL")
    elseif name == "GED_USER_DATA_CHANGED_MAIL" then
        fill()
        local answer = firstMail(kFriendMail)
        if answer and not answerOpened then
            answerOpened = true
            Mail_OnOpenButton(answer)
            Mail_OnCloseButton()
        end
    elseif name == "GED_SHOW_CARDFULL" then
        setStatus("The card bag is full")
    end
end
