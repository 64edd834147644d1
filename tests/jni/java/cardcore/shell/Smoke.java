package cardcore.shell;

import java.io.File;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;

/**
 * Drives the library the way the shell does (paths, native init, frames, touches, pause and
 * resume, keyboard text, a second native init) and checks what arrived, through the test
 * natives of Probe. Prints one "N passed, N failed" line; exits 1 when a check failed.
 */
public final class Smoke {
    private static int passed;
    private static final List<String> failures = new ArrayList<>();

    private Smoke() {}

    private static void check(String what, boolean ok) {
        if (ok) {
            passed++;
        } else {
            failures.add(what);
            System.out.println("FAILED: " + what);
        }
    }

    private static void frames(int count) {
        for (int i = 0; i < count; i++) {
            Probe.advanceClock(0.25);
            GameRenderer.nativeRender();
        }
    }

    public static void main(String[] args) throws Exception {
        boolean releaseLibrary = args.length > 0 && args[0].equals("--release-library");
        File writable = Files.createTempDirectory("cardcore-smoke").toFile();
        try {
            if (releaseLibrary) {
                runReleaseLibrary(writable);
            } else {
                run(writable);
            }
        } finally {
            for (File f : writable.listFiles()) f.delete();
            writable.delete();
        }
        System.out.println(passed + " passed, " + failures.size() + " failed");
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    /** The real library has no Probe: drive every native and check that none fails. */
    /** The real library has no Probe: drive every native and check that none fails. */
    private static void runReleaseLibrary(File writable) {
        Throwable failure = null;
        try {
            GameRenderer.nativeSetPaths("", writable.getPath() + File.separator);
            GameRenderer.nativeInit(640, 960);
            for (int i = 0; i < 3; i++) GameRenderer.nativeRender();
            GameRenderer.nativeTouch(0, 1, 10.0f, 20.0f);
            GameRenderer.nativeTouch(2, 1, 10.0f, 20.0f);
            GameRenderer.nativeInsertText("\uD83D\uDE00");
            GameRenderer.nativeDeleteBackward();
            GameRenderer.nativeOnPause();
            GameRenderer.nativeOnResume();
            GameRenderer.nativeInit(640, 960);
            GameRenderer.nativeRender();
        } catch (Throwable thrown) {
            failure = thrown;
            thrown.printStackTrace();
        }
        check("every renderer native runs without an exception", failure == null);
        boolean probeMissing = false;
        try {
            Probe.frameCount();
        } catch (UnsatisfiedLinkError expected) {
            probeMissing = true;
        }
        check("the release library has no test natives", probeMissing);
    }

    private static void run(File writable) {
        Probe.install();
        GameRenderer.nativeSetPaths("", writable.getPath() + File.separator);
        GameRenderer.nativeInit(640, 960);
        check("one application after the first native init", Probe.applicationsSeen() == 1);
        check("animating after launch", Probe.isAnimating());

        int before = Probe.frameCount();
        frames(5);
        check("five renders run five frames", Probe.frameCount() == before + 5);

        GameRenderer.nativeTouch(0, 1, 10.5f, 20.0f);
        GameRenderer.nativeTouch(1, 1, 12.0f, 24.0f);
        GameRenderer.nativeTouch(2, 1, 12.0f, 24.0f);
        // View pixels on a 640x960 frame; the engine sees GL points, y up.
        check("touches reach the engine in order",
              Probe.touches().equals("0:1:10.5:940;1:1:12:936;2:1:12:936"));

        GameRenderer.nativeInsertText("h\u00e9\uD83D\uDE00");
        GameRenderer.nativeDeleteBackward();
        check("keyboard text reaches the engine", Probe.typed().equals("h\u00e9\uD83D\uDE00<BS>"));

        GameRenderer.nativeOnPause();
        check("paused: the animation stops", !Probe.isAnimating());
        int paused = Probe.frameCount();
        frames(3);
        check("paused: renders draw no frame", Probe.frameCount() == paused);
        GameRenderer.nativeOnResume();
        check("resumed: the animation runs", Probe.isAnimating());
        frames(2);
        check("resumed: renders run frames again", Probe.frameCount() == paused + 2);

        Recorder.clear();
        Probe.messageBox("\u4e2d\u6587 \uD83D\uDE00", "Lua Error");
        check("a message box reaches the shell", Recorder.count() == 1
              && Recorder.call(0)[0].equals("showMessageBox")
              && Recorder.call(0)[1].equals("Lua Error")
              && Recorder.call(0)[2].equals("\u4e2d\u6587 \uD83D\uDE00"));

        GameRenderer.nativeInit(320, 480);
        check("a second native init makes no second application", Probe.applicationsSeen() == 1);
        frames(2);
        check("frames run after the reload", Probe.frameCount() == paused + 4);
    }
}
