-- The card list window of the sample game: a list of pooled CardItem.xml items, one per card
-- of the player, each showing the card's name and star level from the card table and its
-- level. It opens over the main window (which then takes no touches) and closes with its
-- close button, printing which cards the list showed at that moment.

local window, list

local function say(text)
    print("[CardList] " .. text)
end

function CardList_Init()
    window = Global:GetUIInterface("CardList")
    list = window:GetUINodeByName("Cards")
    list:SetViewCut(true)
    window:GetUINodeByName("Close"):SetEvent("Activate", "CardList_OnCloseButton")
    Global:UICommandRegister(window, "GED_USER_DATA_CHANGED_CARD")
end

local function fill()
    list:RemoveAllItem()
    local count = Global:GetCardCount()
    for index = 0, count - 1 do
        local tableId, level = Global:GetCardInfo(index)
        local name = Global:GetTableData_Card(tableId, "Name") or ("Card " .. tableId)
        local stars = Global:GetTableData_Card(tableId, "StarLv") or 0
        list:AddListItemWithUIFile("CardItem.xml")
        local item = list:GetListItem(index)
        item:GetUINodeByName("Name"):SetText(name)
        item:GetUINodeByName("Level"):SetText("Lv " .. level)
        item:GetUINodeByName("Stars"):SetText(string.rep("*", stars))
        say(string.format("%d: %s, level %d, %d stars", index, name, level, stars))
    end
    say(string.format("%d cards", count))
end

-- The items whose row meets the list's rectangle, as "first to last".
local function visibleItems()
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
