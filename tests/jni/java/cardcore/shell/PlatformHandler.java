package cardcore.shell;

/**
 * The fake shell's platform bridge: the channel natives the library registers, and the static
 * methods the core calls, which record their calls and return what a test has set. The bare
 * build of the shell drops everything between the two "statics" markers.
 */
public final class PlatformHandler {
    static {
        System.loadLibrary("cardcore");
    }

    private PlatformHandler() {}

    public static native int SetPlatformInfo(String json);
    public static native int LoginPlatformResultCB(String json);
    public static native void SendMail(String json);
    public static native String getGameData();

    // statics: begin
    public static void loginPlatform() {
        Recorder.record("loginPlatform");
    }

    public static void checkVersion() {
        Recorder.record("checkVersion");
    }

    public static int isVersionMatched() {
        Recorder.record("isVersionMatched");
        return Recorder.intResult("isVersionMatched");
    }

    public static void enterPlatformUserInfPage() {
        Recorder.record("enterPlatformUserInfPage");
    }

    public static void enterPlatformForum() {
        Recorder.record("enterPlatformForum");
    }

    public static void openMailWindow(String json) {
        Recorder.record("openMailWindow", json);
    }

    public static void createRole() {
        Recorder.record("createRole");
    }

    public static void enterGame() {
        Recorder.record("enterGame");
    }

    public static String getMacAddress() {
        Recorder.record("getMacAddress");
        return Recorder.stringResult("getMacAddress");
    }

    public static String getPacageInfo() {
        Recorder.record("getPacageInfo");
        return Recorder.stringResult("getPacageInfo");
    }

    public static String getAndroidDeviceTypeString() {
        Recorder.record("getAndroidDeviceTypeString");
        return Recorder.stringResult("getAndroidDeviceTypeString");
    }

    public static String getAndroidSystemVersionString() {
        Recorder.record("getAndroidSystemVersionString");
        return Recorder.stringResult("getAndroidSystemVersionString");
    }

    public static String getVersion() {
        Recorder.record("getVersion");
        return Recorder.stringResult("getVersion");
    }

    public static void updateAPK(String address) {
        Recorder.record("updateAPK", address);
    }

    public static void loginGame() {
        Recorder.record("loginGame");
    }

    public static void openURL(String address) {
        Recorder.record("openURL", address);
    }

    public static void sendDefaultDataToSdk(String json) {
        Recorder.record("sendDefaultDataToSdk", json);
    }

    public static String[] list(String directory) {
        Recorder.record("list", directory);
        return Recorder.arrayResult("list");
    }
    // statics: end
}
