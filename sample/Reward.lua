-- The reward window of the sample game, over the fight once its statement has come: the
-- outcome, the golds and experience, the cards, equipment and chips the fight brought (it
-- prints them too). Its continue button leaves the fight for the main window.

local window
local won = true

local function say(text)
    print("[Combat] " .. text)
end

function Reward_Init()
    window = Global:GetUIInterface("Reward")
    window:GetUINodeByName("Continue"):SetEvent("Activate", "Reward_OnContinueButton")
end

function Reward_SetOutcome(victory)
    won = victory
end

-- The names of the reward's entries of one kind, or "none".
local function names(count, describe)
    local parts = {}
    for index = 0, count - 1 do parts[#parts + 1] = describe(index) end
    return #parts > 0 and table.concat(parts, ", ") or "none"
end

function Reward_Open()
    local golds, experience, cards, equipment, chips = Combat:GetRewardBaseData()
    local parts = {}
    for index = 0, cards - 1 do
        parts[#parts + 1] = "card " .. Combat:GetRewardCardInfo(index)
    end
    for index = 0, equipment - 1 do
        parts[#parts + 1] = "equipment " .. Combat:GetRewardEquipmentInfo(index)
    end
    for index = 0, chips - 1 do
        local chip, count = Combat:GetRewardChipInfo(index)
        parts[#parts + 1] = "chip " .. chip .. "x" .. count
    end
    say(string.format("reward: golds %d, experience %d, %s", golds, experience,
                      #parts > 0 and table.concat(parts, ", ") or "nothing else"))
    window:GetUINodeByName("Outcome"):SetText(won and "Victory!" or "Defeat")
    window:GetUINodeByName("Golds"):SetText("+" .. golds)
    window:GetUINodeByName("Experience"):SetText(string.format("Experience +%d", experience))
    window:GetUINodeByName("Cards"):SetText("Cards: " .. names(cards, function(index)
        local tableId = Combat:GetRewardCardInfo(index)
        return Global:GetTableData_Card(tableId, "Name") or ("card " .. tableId)
    end))
    window:GetUINodeByName("Equipment"):SetText("Equipment: " .. names(equipment, function(index)
        return "#" .. Combat:GetRewardEquipmentInfo(index)
    end))
    window:GetUINodeByName("Chips"):SetText("Chips: " .. names(chips, function(index)
        local chip, count = Combat:GetRewardChipInfo(index)
        return string.format("#%d x%d", chip, count)
    end))
    Global:UIShow(window)
end

-- The continue button: the fight is over, the main window shows the golds it brought.
function Reward_OnContinueButton()
    print("[Reward] continue button")
    Global:UIHide(window)
    GameState:StateChangeToRun()
    Global:UIShow(Global:GetUIInterface("Main"))
end

function Reward_OnShow()
end

function Reward_OnClose()
    Global:UIHide(window)
end
