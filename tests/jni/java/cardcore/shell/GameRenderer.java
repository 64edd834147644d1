package cardcore.shell;

/**
 * The fake shell's GL renderer: the natives the library registers, and the static methods the
 * engine calls, which only record their calls. The bare build of the shell drops everything
 * between the two "statics" markers.
 */
public final class GameRenderer {
    static {
        System.loadLibrary("cardcore");
    }

    private GameRenderer() {}

    public static native void nativeSetPaths(String archivePath, String writableDir);
    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeTouch(int phase, int id, float x, float y);
    public static native void nativeOnPause();
    public static native void nativeOnResume();
    public static native void nativeInsertText(String text);
    public static native void nativeDeleteBackward();

    // statics: begin
    public static void showMessageBox(String title, String text) {
        Recorder.record("showMessageBox", title, text);
    }

    public static void setKeyboardVisible(boolean visible) {
        Recorder.record("setKeyboardVisible", String.valueOf(visible));
    }
    // statics: end
}
