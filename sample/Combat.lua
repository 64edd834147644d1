-- The combat window of the sample game. When a fight has been loaded it shows itself, draws
-- the members as skeletons on the arena, each with its name, a hit-point bar and its hit
-- points, and steps through the rounds and actions with the Combat functions, one action per
-- scheduling signal: the actor steps forward and plays its action, each target shows the
-- change. It prints each action with the hit points after it. A won wave that is not the
-- stage's last asks for the next one; after the last it asks for the statement, and the
-- reward window opens over the fight.

local window
local members = {}   -- position -> {hpMax =, name =, x =, y =, fallen =}
local base = {}      -- position -> the skeleton's place in the window, {x, y}
local lastActor
local kPace = 0.01  -- seconds between two actions

local function say(text)
    print("[Combat] " .. text)
end

function Combat_Init()
    window = Global:GetUIInterface("Combat")
    for _, event in ipairs({"GED_COMABT_DATA_INITED", "GED_COMABT_SCHEDULING", "GED_COMABT_REWARD"}) do
        Global:UICommandRegister(window, event)
    end
    for position = 0, 11 do
        window:GetUINodeByName("Member" .. position):setScale(1.5)
    end
end

function Combat_OnShow()
end

function Combat_OnClose()
    Global:UIHide(window)
end

local function node(kind, position)
    return window:GetUINodeByName(kind .. position)
end

local kParts = {"Shadow", "Member", "Name", "HpBack", "Hp", "Change", "HpText"}

-- The hit points of a member: its bar, its text, and a fallen member laid down.
local function showHitPoints(position, hp)
    local member = members[position]
    if not member then return end
    local share = member.hpMax > 0 and math.max(hp, 0) / member.hpMax or 0
    node("Hp", position):SetProgress(share)
    node("HpText", position):SetText(hp > 0 and string.format("%d/%d", hp, member.hpMax) or "fallen")
    -- A fallen member lies on its side (turned about its lower left corner, so lifted back
    -- onto the ground).
    if hp <= 0 and not member.fallen then
        member.fallen = true
        local skeleton = node("Member", position)
        skeleton:setRotation(90)
        skeleton:setPosition(member.x + 8, member.y + 60)
    end
end

-- The members of the wave at their positions, the player's side at the bottom.
local function drawMembers()
    members = {}
    for position = 0, 11 do
        for _, kind in ipairs(kParts) do node(kind, position):setVisible(false) end
    end
    for index = 0, Combat:GetMemberNum() - 1 do
        local position, tableId, _, hpMax, hp = Combat:GetMemberInfo(index)
        local name = Global:GetTableData_Card(tableId, "Name") or ("Card " .. tableId)
        local skeleton = node("Member", position)
        if not base[position] then base[position] = {skeleton:getPosition()} end
        skeleton:setRotation(0)
        skeleton:setPosition(base[position][1], base[position][2])
        -- A skeleton shows its pictures once its action has started: each member plays it
        -- once as the wave begins.
        skeleton:ResetAction(false, false)
        members[position] = {hpMax = hpMax, name = name, x = base[position][1], y = base[position][2]}
        for _, kind in ipairs(kParts) do
            if kind ~= "Change" then node(kind, position):setVisible(true) end
        end
        node("Name", position):SetText(name)
        node("Hp", position):SetProgressType(1)
        showHitPoints(position, hp)
    end
end

local function hitPointsAfter(round, action)
    local parts = {}
    for index = 0, Combat:GetMemberNum() - 1 do
        local position = Combat:GetMemberInfo(index)
        local hp = Combat:GetMemberHP(position, round, action)
        parts[#parts + 1] = position .. ":" .. hp
        showHitPoints(position, hp)
    end
    return table.concat(parts, " ")
end

-- The actor steps towards the other side; the one before steps back.
local function stepForward(actor)
    local before = lastActor and members[lastActor]
    if before and not before.fallen then
        node("Member", lastActor):setPosition(before.x, before.y)
    end
    local member = members[actor]
    if member and not member.fallen then
        node("Member", actor):setPosition(member.x, member.y + (actor < 6 and 14 or -14))
    end
    lastActor = actor
end

local function playAction(round, action)
    local actor, _, count = Combat:GetActionData(round, action)
    for position = 0, 11 do node("Change", position):setVisible(false) end
    stepForward(actor)
    node("Member", actor):PlayAction(false)
    local targets = {}
    for index = 0, count - 1 do
        local target, _, change = Combat:GetCombatHitTarget(round, action, index)
        targets[#targets + 1] = target .. ":" .. change
        local label = node("Change", target)
        label:SetText(change > 0 and ("+" .. change) or tostring(change))
        label:SetColor(change > 0 and 120 or 255, change > 0 and 240 or 90, change > 0 and 120 or 70)
        label:setVisible(true)
    end
    window:GetUINodeByName("Round"):SetText(string.format("Round %d  action %d: %s acts", round + 1, action + 1,
                                                          members[actor] and members[actor].name or "?"))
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
        Reward_SetOutcome(Combat:IsEnemyDestroyed())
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

function Combat_OnEvent(name)
    if name == "GED_COMABT_DATA_INITED" then
        Global:UIShow(window)
        local current, total = Combat:GetSceneRound()
        say(string.format("wave %d of %d: %d members, %d rounds", current, total, Combat:GetMemberNum(),
                          Combat:GetRoundTotalNum()))
        window:GetUINodeByName("Title"):SetText(string.format("Stage 1  wave %d of %d", current, total))
        window:GetUINodeByName("Round"):SetText("")
        lastActor = nil
        drawMembers()
        Combat:SetCurrRound(0)
        Combat:SetCurrAction(0)
        Combat:SetCombatScheduling(kPace)
    elseif name == "GED_COMABT_SCHEDULING" then
        step()
    elseif name == "GED_COMABT_REWARD" then
        Reward_Open()
    end
end
