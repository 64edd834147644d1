-- The combat window of the sample game. When a fight has been loaded it shows itself, draws
-- the members as skeletons with their hit points in a label beside each, and steps through the rounds and actions with the Combat functions,
-- one action per scheduling signal, printing each action with the hit points after it. A
-- won wave that is not the stage's last asks for the next one; after the last it asks for
-- the statement, prints the reward and returns to the main window.

local window
local labels = {}
local kPace = 0.01  -- seconds between two actions

local function say(text)
    print("[Combat] " .. text)
end

function Combat_Init()
    window = Global:GetUIInterface("Combat")
    for _, event in ipairs({"GED_COMABT_DATA_INITED", "GED_COMABT_SCHEDULING", "GED_COMABT_REWARD"}) do
        Global:UICommandRegister(window, event)
    end
end

function Combat_OnShow()
end

function Combat_OnClose()
    Global:UIHide(window)
end

local function skeleton(position)
    return window:GetUINodeByName("Member" .. position)
end

-- The skeletons of the members' positions, each with a label "position:hit points"; the
-- player's side at the bottom.
local function drawMembers()
    for _, label in pairs(labels) do
        label:removeFromParentAndCleanup(true)
    end
    labels = {}
    for position = 0, 11 do
        skeleton(position):setVisible(false)
    end
    for index = 0, Combat:GetMemberNum() - 1 do
        local position, _, _, _, hp = Combat:GetMemberInfo(index)
        skeleton(position):setVisible(true)
        local label = Label:create(position .. ":" .. hp, "Arial", 24)
        local column, row = position % 6, math.floor(position / 6)
        label:setPosition(72 + column * 100, 360 + row * 420)
        window:addChild(label)
        labels[position] = label
    end
end

local function hitPointsAfter(round, action)
    local parts = {}
    for index = 0, Combat:GetMemberNum() - 1 do
        local position = Combat:GetMemberInfo(index)
        local hp = Combat:GetMemberHP(position, round, action)
        parts[#parts + 1] = position .. ":" .. hp
        if labels[position] then
            labels[position]:setString(position .. ":" .. hp)
        end
    end
    return table.concat(parts, " ")
end

local function playAction(round, action)
    local actor, _, count = Combat:GetActionData(round, action)
    skeleton(actor):PlayAction(false)
    local targets = {}
    for index = 0, count - 1 do
        local target, _, change = Combat:GetCombatHitTarget(round, action, index)
        targets[#targets + 1] = target .. ":" .. change
    end
    say(string.format("round %d action %d: %d -> %s, hp %s", round, action, actor, table.concat(targets, " "),
                      hitPointsAfter(round, action)))
end

local function waveOver()
    local current, total = Combat:GetSceneRound()
    if Combat:IsEnemyDestroyed() and current < total then
        say(string.format("wave %d of %d won: next wave", current, total))
        Combat:RequestNextRoundCombatData(false)
    else
        say(string.format("wave %d of %d %s: asking for the statement", current, total,
                          Combat:IsEnemyDestroyed() and "won" or "lost"))
        Combat:RequestCombatReward(true)
    end
end

-- The next action of the record, or the end of the wave.
local function step()
    local round, action = Combat:GetCurrRound(), Combat:GetCurrAction()
    while round < Combat:GetRoundTotalNum() and action >= Combat:GetActionTotalNum(round) do
        round, action = round + 1, 0
    end
    Combat:SetCurrRound(round)
    if round >= Combat:GetRoundTotalNum() then
        waveOver()
        return
    end
    playAction(round, action)
    Combat:SetCurrAction(action + 1)
    Combat:SetCombatScheduling(kPace)
end

local function showReward()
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
    GameState:StateChangeToRun()
    Global:UIShow(Global:GetUIInterface("Main"))
end

function Combat_OnEvent(name)
    if name == "GED_COMABT_DATA_INITED" then
        Global:UIShow(window)
        local current, total = Combat:GetSceneRound()
        say(string.format("wave %d of %d: %d members, %d rounds", current, total, Combat:GetMemberNum(),
                          Combat:GetRoundTotalNum()))
        drawMembers()
        Combat:SetCurrRound(0)
        Combat:SetCurrAction(0)
        Combat:SetCombatScheduling(kPace)
    elseif name == "GED_COMABT_SCHEDULING" then
        step()
    elseif name == "GED_COMABT_REWARD" then
        showReward()
    end
end
