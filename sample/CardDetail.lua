-- The card detail window of the sample game, over the card list: one card's name, stars,
-- level, hit points and attack, and the golds it sells for. Its sell button sells it (a
-- team card cannot be sold: the button is disabled); once the server has taken the card the
-- window closes and the list shows the cards left. Its back button closes it.

local window
local shown   -- the card index shown

local function say(text)
    print("[CardDetail] " .. text)
end

function CardDetail_Init()
    window = Global:GetUIInterface("CardDetail")
    for _, event in ipairs({"GED_CARDSALE_SUCCESS", "GED_SHOW_PROMPT"}) do
        Global:UICommandRegister(window, event)
    end
    window:GetUINodeByName("Sell"):SetEvent("Activate", "CardDetail_OnSellButton")
    window:GetUINodeByName("Back"):SetEvent("Activate", "CardDetail_OnBackButton")
end

-- The golds the card sells for, as the sale selection prices it.
local function price(index)
    Global:ClearSaleCardList()
    Global:AddSaleCard(index)
    local _, golds = Global:GetSaleCardAmountAndTotalPrice()
    return golds or 0
end

-- Shows the card at that index of the player's cards.
function CardDetail_Open(index)
    local name, level, stars = CardList_Describe(index)
    if not name then return end
    shown = index
    local _, _, life, attack = Global:GetCardInfo(index)
    local inTeam = Global:CardIsTeamMember(index)
    local golds = price(index)
    window:GetUINodeByName("Name"):SetText(name)
    window:GetUINodeByName("Stars"):SetText(CardList_Stars(stars))
    window:GetUINodeByName("Level"):SetText("Level " .. level)
    window:GetUINodeByName("Life"):SetText("Hit points " .. life)
    window:GetUINodeByName("Attack"):SetText("Attack " .. attack)
    window:GetUINodeByName("Price"):SetText(string.format("sells for %d", golds))
    window:GetUINodeByName("Note"):SetText(inTeam and "In the team: it cannot be sold" or "Not in the team")
    window:GetUINodeByName("Sell"):SetEnable(not inTeam)
    say(string.format("%d: %s, level %d, %d stars, hit points %d, attack %d, sells for %d%s", index, name, level,
                      stars, life, attack, golds, inTeam and ", in the team" or ""))
    Global:UIShow(window)
end

function CardDetail_OnSellButton()
    if not shown or Global:CardIsTeamMember(shown) then return end
    local name = CardList_Describe(shown)
    say(string.format("sell button: %d (%s) for %d golds", shown, name, price(shown)))
    Global:RequestSoldCard()
end

function CardDetail_OnBackButton()
    Global:ClearSaleCardList()
    Global:UIHide(window)
end

function CardDetail_OnShow()
end

function CardDetail_OnClose()
    Global:UIHide(window)
end

function CardDetail_OnEvent(name)
    if name == "GED_CARDSALE_SUCCESS" then
        say(string.format("sold: golds %d, cards %d", Global:GetGoldsAndDiamonds(), Global:GetCardCount()))
        shown = nil
        Global:UIHide(window)
    elseif name == "GED_SHOW_PROMPT" and Global:IsUIShow(window) then
        say("prompt " .. Global:GetEventParam(0))
    end
end
