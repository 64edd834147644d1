-- The login window of the sample game. Once the game has started it first lets the
-- Download state bring the resources up to date (nothing to do without a resource server),
-- then it is shown, enters the Login state and waits for its login button. The button signs
-- the player in: a device without an account registers one first. When the login has
-- succeeded it asks for the whole player data; the main window takes over once every answer
-- has arrived. The status line says how far it got.

local window
local kPlayerName = "Sample"
local kVocation = 1
local kDownloadDone = 4
local downloaded = 0

local function say(...)
    print("[Login]", ...)
end

local function status(text)
    window:GetUINodeByName("Status"):SetText(text)
end

function Login_Init()
    window = Global:GetUIInterface("Login")
    for _, event in ipairs({"GED_APPLICATION_INITED", "GED_USER_ACCOUNT_STATE", "GED_REGISTER_SUCCEED",
                            "GED_REGISTER_BREAK_OFF", "GED_LOGIN_SCCEED", "GED_LOGIN_BREAK_OFF",
                            "GED_NEED_REGISTER", "GED_SHOW_PROMPT", "GED_CONNECT_CLOSE",
                            "GED_DOWNLOADER_STATE_CHANGED", "GED_DOWNLOAD_RES_NUM_CHANGED",
                            "GED_DOWNLOAD_ERROR"}) do
        Global:UICommandRegister(window, event)
    end
    window:GetUINodeByName("Login"):SetEvent("Activate", "Login_OnLoginButton")
    local hero = window:GetUINodeByName("Hero")
    hero:setScale(2)
    hero:SetActionLoop(true)
end

function Login_OnShow()
    GameState:StateChangeToLogin()
    window:GetUINodeByName("Hero"):PlayAction(false)
    status("Tap Login to start")
    window:GetUINodeByName("Login"):SetEnable(true)
end

-- The login button: asks the game server for this device's account (once; the button stays
-- disabled while the login goes on).
function Login_OnLoginButton()
    window:GetUINodeByName("Login"):SetEnable(false)
    local address, port = Global:GetConnectData()
    say("asking the game server at " .. address .. ":" .. port .. " for this device's account")
    status("Connecting to " .. address .. ":" .. port)
    Global:RequestUserAccount()
end

function Login_OnClose()
    Global:UIHide(window)
end

local function register()
    say("no account yet: registering " .. kPlayerName)
    Global:SetUserAccountInfo("userName", kPlayerName)
    Global:SetUserAccountInfo("vocation", kVocation)
    status("Registering " .. kPlayerName)
    Global:SendRegistData()
end

-- Leaving the Download state releases the interface, so the Login state comes first.
local function showLogin()
    GameState:StateChangeToLogin()
    Global:UIShow(window)
end

function Login_OnEvent(name)
    if name == "GED_APPLICATION_INITED" then
        GameState:StateChangeToDownload()
    elseif name == "GED_DOWNLOADER_STATE_CHANGED" then
        if GameState:GetDownloaderState() == kDownloadDone then
            if downloaded > 0 then
                say("resources brought up to date, files downloaded: " .. downloaded)
            end
            showLogin()
        end
    elseif name == "GED_DOWNLOAD_RES_NUM_CHANGED" then
        downloaded = GameState:GetDownloadResNum()
    elseif name == "GED_DOWNLOAD_ERROR" then
        say("the resource download failed; going on with the resources at hand")
        showLogin()
    elseif name == "GED_USER_ACCOUNT_STATE" then
        local state = Global:GetEventParam(0)
        if state == "GetAccount_NoExist" then
            register()
        elseif state == "GetAccount_Success" then
            say("account found: logging in")
            status("Logging in")
            Global:SendLoginData()
        else
            say("the account request failed: " .. tostring(state))
            status("No answer from the server: tap Login again")
            window:GetUINodeByName("Login"):SetEnable(true)
        end
    elseif name == "GED_NEED_REGISTER" then
        register()
    elseif name == "GED_REGISTER_SUCCEED" then
        say("registered: logging in")
        status("Logging in")
        Global:SendLoginData()
    elseif name == "GED_LOGIN_SCCEED" then
        say("logged in (" .. Global:GetEventParam(0) .. "): requesting the player data")
        status("Loading the player data")
        GameState:StateChangeToRun()
        Global:RequestPlayerData()
        -- After the requests: raised together with the last of their answers.
        Global:SetAckFinishEvent("GED_ENTER_GAME")
    elseif name == "GED_REGISTER_BREAK_OFF" or name == "GED_LOGIN_BREAK_OFF" then
        say(name .. " " .. tostring(Global:GetEventParam(0)) .. " " .. tostring(Global:GetEventParam(1)))
        status("The login failed: tap Login again")
        window:GetUINodeByName("Login"):SetEnable(true)
    elseif name == "GED_SHOW_PROMPT" then
        say("prompt " .. Global:GetEventParam(0))
    end
end
