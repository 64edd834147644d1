package cardcore.shell;

/**
 * Test-only natives of the test build of the library, for the smoke driver: a virtual clock,
 * and what the engine received.
 */
public final class Probe {
    static {
        System.loadLibrary("cardcore");
    }

    private Probe() {}

    /** Installs the virtual clock and the input recorder; call before nativeInit. */
    public static native void install();
    public static native void advanceClock(double seconds);
    public static native int frameCount();
    public static native boolean isAnimating();
    /** Touches received, as "phase:id:x:y" separated by ";". */
    public static native String touches();
    /** Keyboard text received; each backspace appears as "<BS>". */
    public static native String typed();
    /** Shows a message box through the engine. */
    public static native void messageBox(String text, String title);
    /** How many different application objects the probe has seen, counting the current one. */
    public static native int applicationsSeen();
}
