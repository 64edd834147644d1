-- The card list window of the sample game: a list of pooled CardItem.xml items, one per card
-- of the player, each showing the card's name and stars from the card table, its level and
-- whether it is in the team. It opens over the main window (which then takes no touches);
-- a row opens the card detail window, the close button closes the list. Both print which
-- rows the list showed at that moment.

local window, list

local function say(text)
    print("[CardList] " .. text)
end

-- Stars as the font draws them (the text is in the script's multibyte code page).
local kStar = "\161\239"

function CardList_Init()
    window = Global:GetUIInterface("CardList")
    list = window:GetUINodeByName("Cards")
    list:SetViewCut(true)
    window:GetUINodeByName("Close"):SetEvent("Activate", "CardList_OnCloseButton")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_CARD")
end

-- A star level as a row of stars.
function CardList_Stars(count)
    return string.rep(kStar, count)
end

-- The card table's name and stars of a card of the player, with its level.
function CardList_Describe(index)
    local tableId, level = Global:GetCardInfo(index)
    if not tableId then return nil end
    local name = Global:GetTableData_Card(tableId, "Name") or ("Card " .. tableId)
    local stars = Global:GetTableData_Card(tableId, "StarLv") or 0
    return name, level, stars
end

local visibleItems

-- Each row's button calls a function of its own, named after the row.
local function pickFunction(index)
    local name = "CardList_OnPick" .. index
    _G[name] = function()
        say(string.format("row %d: visible items %s of %d", index, visibleItems(), list:GetListItemTotalNum()))
        CardDetail_Open(index)
    end
    return name
end

local function fill()
    list:RemoveAllItem()
    local count = Global:GetCardCount()
    for index = 0, count - 1 do
        local name, level, stars = CardList_Describe(index)
        list:AddListItemWithUIFile("CardItem.xml")
        local item = list:GetListItem(index)
        item:GetUINodeByName("Name"):SetText(name)
        item:GetUINodeByName("Level"):SetText("Lv " .. level)
        item:GetUINodeByName("Stars"):SetText(CardList_Stars(stars))
        item:GetUINodeByName("Team"):SetText(Global:CardIsTeamMember(index) and "in team" or "")
        item:GetUINodeByName("Pick"):SetEvent("Activate", pickFunction(index))
        say(string.format("%d: %s, level %d, %d stars", index, name, level, stars))
    end
    window:GetUINodeByName("Count"):SetText(string.format("%d cards: tap one to see it", count))
    say(string.format("%d cards", count))
end

-- The items whose row meets the list's rectangle, as "first to last".
visibleItems = function()
    local _, height = list:GetSize()
    local first, last
    for index = 0, list:GetListItemTotalNum() - 1 do
        local row = list:GetListItem(index):GetUINodeByName("Root")
        local _, y = row:GetParentRelativePos(list)
        local _, rowHeight = row:GetSize()
        if y + rowHeight > 0 and y < height then
            first = first or index
            last = index
        end
    end
    if not first then
        return "none"
    end
    return string.format("%d to %d", first, last)
end

function CardList_OnShow()
    fill()
end

function CardList_OnCloseButton()
    say("visible items " .. visibleItems() .. " of " .. list:GetListItemTotalNum())
    Global:UIHide(window)
end

function CardList_OnClose()
    Global:UIHide(window)
end

function CardList_OnEvent(name)
    if Global:IsUIShow(window) then
        fill()
    end
end
