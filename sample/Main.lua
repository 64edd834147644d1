-- The main window of the sample game: shown when every answer of the player-data refresh
-- has arrived, it prints the player's name, golds and card count, and plays the hero
-- skeleton's looping action.

local window

function Main_Init()
    window = Global:GetUIInterface("Main")
    Global:UICommandRegister(window, "GED_ENTER_GAME")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_USER_INFO")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_CARD")
end

local function refresh()
    local name = Global:GetUserBaseInfo()
    local golds = Global:GetGoldsAndDiamonds()
    local cards = Global:GetCardCount()
    print(string.format("[Main] player %s, golds %d, cards %d", name, golds, cards))
end

function Main_OnShow()
    refresh()
    local hero = window:GetUINodeByName("Hero")
    hero:SetActionLoop(true)
    hero:PlayAction(false)
    print("[Main] the hero plays its looping action")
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
