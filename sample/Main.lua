-- The main window of the sample game: shown when every answer of the player-data refresh
-- has arrived, it shows the player's name, golds and stamina in its header (and prints them
-- with the card count), and plays the hero skeleton's looping action. Its fight button
-- enters the first stage of the story instance, its cards button opens the card list and its
-- friends button the friend window, from which the mail window opens.

local window
local kInstance, kDifficulty, kStage = 1, 0, 0

function Main_Init()
    window = Global:GetUIInterface("Main")
    Global:UICommandRegister(window, "GED_ENTER_GAME")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_USER_INFO")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_CARD")
    window:GetUINodeByName("Stage"):SetEvent("Activate", "Main_OnStageButton")
    window:GetUINodeByName("Cards"):SetEvent("Activate", "Main_OnCardsButton")
    window:GetUINodeByName("Friends"):SetEvent("Activate", "Main_OnFriendsButton")
    local hero = window:GetUINodeByName("Hero")
    hero:setScale(2)
    hero:SetActionLoop(true)
end

local function refresh()
    local name, level = Global:GetUserBaseInfo()
    local golds = Global:GetGoldsAndDiamonds()
    local stamina, staminaLimit = Global:GetUserStaminaInfo()
    local cards = Global:GetCardCount()
    window:GetUINodeByName("PlayerName"):SetText(string.format("%s  Lv %d", name, level or 1))
    window:GetUINodeByName("Golds"):SetText(tostring(golds))
    window:GetUINodeByName("Stamina"):SetText(string.format("%d/%d", stamina or 0, staminaLimit or 0))
    window:GetUINodeByName("Greeting"):SetText(string.format("%d cards in the bag", cards))
    print(string.format("[Main] player %s, golds %d, cards %d", name, golds, cards))
end

function Main_OnShow()
    refresh()
    window:GetUINodeByName("Hero"):PlayAction(false)
    print("[Main] the hero plays its looping action")
end

-- The fight button: the first stage of the story instance, with the remembered line-up.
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
    elseif Global:IsUIShow(window) then
        refresh()
    end
end
