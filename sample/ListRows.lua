-- What the friend and mail windows share (require "ListRows"): the texts a list row shows,
-- the button function of one row, and a window's status line.
local ListRows = {}

-- The texts of a row's nodes as they are shown, the empty ones left out, joined for the
-- printed trace.
function ListRows.shown(row, names)
    local texts = {}
    for _, name in ipairs(names) do
        local text = row:GetUINodeByName(name):GetText()
        if text ~= "" then
            texts[#texts + 1] = text
        end
    end
    return table.concat(texts, " | ")
end

-- A list item's buttons call a global function by name, without arguments: each row gets
-- a function of its own that passes its position on. Gives the function's name.
function ListRows.handler(prefix, position, handler)
    local name = prefix .. position
    _G[name] = function()
        handler(position)
    end
    return name
end

-- A function that sets the window's "Status" text and prints it after the tag.
function ListRows.statusLine(window, tag)
    return function(text)
        local status = window:GetUINodeByName("Status")
        status:SetText(text)
        print(tag .. " status: " .. status:GetText())
    end
end

return ListRows
