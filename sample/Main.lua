-- The main window of the sample game: shown when every answer of the player-data refresh
-- has arrived, it shows the player's name and golds in its text nodes (and prints them with
-- the card count), and plays the hero skeleton's looping action. Its stage button enters
-- the first stage of the story instance (the window presses it itself once, when the game
-- has been entered); its cards button opens the card list; its friends button opens the
-- friend window, from which the mail window opens (the window presses it itself once, when
-- it is shown again after that fight).

local window
local kInstance, kDifficulty, kStage = 1, 0, 0
local stageEntered = false
local friendsOpened = false

function Main_Init()
    window = Global:GetUIInterface("Main")
    Global:UICommandRegister(window, "GED_ENTER_GAME")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_USER_INFO")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_CARD")
    window:GetUINodeByName("Stage"):SetEvent("Activate", "Main_OnStageButton")
    window:GetUINodeByName("Cards"):SetEvent("Activate", "Main_OnCardsButton")
    window:GetUINodeByName("Friends"):SetEvent("Activate", "Main_OnFriendsButton")
end

local function refresh()
    local name = Global:GetUserBaseInfo()
    local golds = Global:GetGoldsAndDiamonds()
    local cards = Global:GetCardCount()
    window:GetUINodeByName("PlayerName"):SetText(name)
    window:GetUINodeByName("Golds"):SetText(string.format("Golds %d", golds))
    print(string.format("[Main] player %s, golds %d, cards %d", name, golds, cards))
end

function Main_OnShow()
    refresh()
    local hero = window:GetUINodeByName("Hero")
    hero:SetActionLoop(true)
    hero:PlayAction(false)
    print("[Main] the hero plays its looping action")
    if stageEntered and not friendsOpened then
        friendsOpened = true
        Main_OnFriendsButton()
    end
end

-- The stage button: the first stage of the story instance, with the remembered line-up.
function Main_OnStageButton()
    print(string.format("[Main] stage button: entering instance %d, stage %d", kInstance, kStage))
    Global:SetPlayerInfo(kInstance, "FbId")
    Global:SetPlayerInfo(kDifficulty, "NodeType")
    Global:SetPlayerInfo(kStage, "NodeId")
    Global:RequestMsgFbConfirm(false)
end

-- The cards button: the card list window opens over this one.
function Main_OnCardsButton()
    print("[Main] cards button")
    Global:UIShow(Global:GetUIInterface("CardList"))
end

-- The friends button: the friend window, from which the mail window opens.
function Main_OnFriendsButton()
    print("[Main] friends button")
    Global:UIShow(Global:GetUIInterface("Friend"))
end

function Main_OnClose()
    Global:UIHide(window)
end

function Main_OnEvent(name)
    if name == "GED_ENTER_GAME" then
        Global:UIShow(window)
        if not stageEntered then
            stageEntered = true
            Main_OnStageButton()
        end
    elseif Global:IsUIShow(window) then
        refresh()
    end
end
