// The renderer's natives called from Java: paths, the native init entry and its reload path,
// frames, pause and resume, touches, and keyboard text with the keyboard it opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "JniFixture.h"
#include "app/AppDelegate.h"
#include "app/NativeInit.h"
#include "engine/backend/jni/NativeGuard.h"
#include "engine/backend/jni/ShellInput.h"
#include "engine/base/Object.h"
#include "engine/core/Director.h"
#include "engine/core/GLView.h"
#include "engine/core/Services.h"
#include "engine/input/ImeDelegate.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/res/TextureCache.h"
#include "engine/ui/NotificationCenter.h"

namespace {

// Tests call the natives as the Java renderer would and then read the engine's singletons, the
// fixture's fake renderer or the calls recorded by the fake shell. launch() goes through the real
// start, paths first and then nativeInit, while the touch and keyboard tests work without it on
// what the fixture has set up. Small recording classes sit at the engine's end of the touch and
// keyboard routes, so a test compares what Java sent with what a game object would receive.
constexpr const char* kRenderer = "cardcore/shell/GameRenderer";

// A JPEG header of the given size: SOI, SOF0, EOI.
std::string fakeJpeg(int width, int height) {
    // Height comes before width, high byte first: 640x960 is written as 03 C0 and then 02 80. Only
    // the low 16 bits of a size are kept. There is no pixel data, so this serves code that reads
    // the header alone.
    std::string bytes = "\xFF\xD8\xFF\xC0";
    unsigned char sof[] = {0x00, 0x11, 0x08, static_cast<unsigned char>(height >> 8),
                           static_cast<unsigned char>(height), static_cast<unsigned char>(width >> 8),
                           static_cast<unsigned char>(width), 0x03, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1};
    // Appended with its length, as the array starts with a zero byte and would count as an empty C
    // string.
    bytes.append(reinterpret_cast<const char*>(sof), sizeof sof);
    return bytes + "\xFF\xD9";
}

class RendererNativesTest : public JniFixture {
protected:
    // The shell starts the game on a director without a view.
    void launch(int width = 640, int height = 960) {
        // The fixture has a view of its own, which the touch tests use. It is taken away so that
        // the frame size seen after nativeInit comes from the arguments given here.
        eng::Director::shared()->setOpenGLView(nullptr);
        // Has to come before nativeInit, which already reads the logo from the archive at this
        // path.
        callVoid(kRenderer, "nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V",
                 jvm::ascii(archivePath.c_str()), jvm::ascii(writableDir.c_str()));
        callVoid(kRenderer, "nativeInit", "(II)V", width, height);
    }

    // Puts this recorder in the place of the engine's keyboard input. The callbacks hold the
    // fixture's pointer, so they are valid only while the test object lives.
    void recordInput() {
        eng::jni::ShellInput input;
        input.insertText = [this](const std::string& text) { typed.push_back(text); };
        input.deleteBackward = [this] { typed.push_back("<BS>"); };
        eng::jni::setShellInput(input);
    }

    // Texts and "<BS>" marks share one list, which keeps the order between typing and deleting.
    std::vector<std::string> typed;
};

// Used for both ends of the route: sent touches are in view pixels with y down, seen ones in GL
// points with y up.
struct Touch {
    eng::jni::TouchPhase phase;
    int id;
    float x, y;
};

// A touch handler on the engine's dispatcher that claims every touch and records it in GL points.
class RecordingTouches : public eng::Object, public eng::TouchDelegate {
public:
    bool touchBegan(eng::Touch& touch) override { return add(eng::jni::TouchPhase::Began, touch); }
    void touchMoved(eng::Touch& touch) override { add(eng::jni::TouchPhase::Moved, touch); }
    void touchEnded(eng::Touch& touch) override { add(eng::jni::TouchPhase::Ended, touch); }
    void touchCancelled(eng::Touch& touch) override { add(eng::jni::TouchPhase::Cancelled, touch); }
    eng::Object* touchOwner() override { return this; }

    std::vector<Touch> seen;

private:
    // Returning true claims the touch when it begins, so that the dispatcher goes on to deliver
    // its later phases here; the other callbacks ignore the result.
    bool add(eng::jni::TouchPhase phase, eng::Touch& touch) {
        seen.push_back({phase, touch.id(), touch.location().x, touch.location().y});
        return true;
    }
};

TEST_F(RendererNativesTest, SetPathsInstallsThePathsAndTheShellsMessageBox) {
    std::u32string archive = U"/data/app/\u6E38\u620F/base.apk";  // a non-ASCII folder
    jstring archiveText = jvm::stringOf(archive);
    callVoid(kRenderer, "nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V", archiveText,
             jvm::ascii("/data/data/cardcore/files/"));
    EXPECT_EQ(eng::services().archivePath, "/data/app/\xE6\xB8\xB8\xE6\x88\x8F/base.apk");
    EXPECT_EQ(eng::services().writableDir, "/data/data/cardcore/files/");
    // Installing the paths must leave the fixture's fake renderer in place, or later drawing would
    // go to another one.
    EXPECT_EQ(eng::services().renderer, &renderer);  // the other seams stay

    eng::messageBox("text", "title");
    EXPECT_TRUE(boxes.boxes.empty());
    // The engine takes the text first and the title second, while the Java method gets the title
    // first. The fixture's own message box no longer hears of it.
    EXPECT_EQ(jvm::recordedCalls(), (std::vector<std::vector<std::string>>{{"showMessageBox", "title", "text"}}));
}

TEST_F(RendererNativesTest, ASecondNativeInitOnlyReloadsTheGlResources) {
    // Must be in the archive before launch(), as the start loads it as a texture; the reload reads
    // it again.
    setArchiveEntry("assets/logo.jpg", fakeJpeg(640, 960));
    int foregroundPosts = 0;
    eng::NotificationCenter::shared()->addObserver(nullptr, "event_come_to_foreground",
                                                   [&](eng::Object*) { ++foregroundPosts; });
    launch();
    CAppDelegate* application = cardcore_application();
    ASSERT_NE(application, nullptr);
    EXPECT_TRUE(application->launched());
    EXPECT_EQ(eng::GLView::shared()->frameSize().width, 640);
    EXPECT_EQ(eng::GLView::shared()->frameSize().height, 960);
    // No frame yet: the first frames switch the file loader to the package, which this
    // fixture's archive does not have, and the logo could not be read again.
    EXPECT_TRUE(renderer.resetCalls.empty());
    EXPECT_EQ(foregroundPosts, 0);
    size_t textures = eng::TextureCache::shared()->size();
    ASSERT_GE(textures, 1u);  // the logo at least
    // The counts are taken after the start, so that the second nativeInit can be measured by the
    // difference.
    int uploads = renderer.uploads;

    // Another size than at the start, to show that a reload does not take it over.
    callVoid(kRenderer, "nativeInit", "(II)V", 320, 480);
    EXPECT_EQ(cardcore_application(), application);
    // The order matters to this check: primitives, then the state cache, then the default shaders.
    EXPECT_EQ(renderer.resetCalls,
              (std::vector<std::string>{"reinitPrimitives", "invalidateStateCache", "reloadDefaultShaders"}));
    // Every cached texture is uploaded once more, no more and no less: with one texture the
    // counter goes up by one.
    EXPECT_EQ(renderer.uploads, uploads + static_cast<int>(textures));
    EXPECT_EQ(foregroundPosts, 1);
    EXPECT_EQ(eng::GLView::shared()->frameSize().width, 640);  // the size is kept
    int frames = static_cast<int>(eng::Director::shared()->frameCount());
    render(1);
    // The director still runs after the reload, one frame for one render call.
    EXPECT_EQ(static_cast<int>(eng::Director::shared()->frameCount()), frames + 1);
}

TEST_F(RendererNativesTest, RenderRunsOneFramePerCallAndPauseStopsIt) {
    launch();
    eng::Director* director = eng::Director::shared();
    // The start may have counted frames already, so the checks are relative to this value.
    unsigned before = director->frameCount();
    render(3);
    EXPECT_EQ(director->frameCount(), before + 3);

    callVoid(kRenderer, "nativeOnPause", "()V");
    EXPECT_FALSE(director->isAnimating());
    render(2);
    // The two render calls during the pause count no frames; one after the resume brings the total
    // to before + 4.
    EXPECT_EQ(director->frameCount(), before + 3);

    callVoid(kRenderer, "nativeOnResume", "()V");
    EXPECT_TRUE(director->isAnimating());
    render(1);
    EXPECT_EQ(director->frameCount(), before + 4);
    // Time spent in the pause must not reach the game as one large step.
    EXPECT_FLOAT_EQ(director->lastDeltaTime(), 0.0f);  // the first frame after a restart
}

TEST_F(RendererNativesTest, PauseAndResumeBeforeTheGameStartsDoNothing) {
    callVoid(kRenderer, "nativeOnPause", "()V");
    callVoid(kRenderer, "nativeOnResume", "()V");
    // The natives must neither fail without an application nor create one.
    EXPECT_EQ(cardcore_application(), nullptr);
}

TEST_F(RendererNativesTest, TouchesReachTheEnginesDispatcherInGlPoints) {
    auto* handler = new RecordingTouches();
    eng::Director::shared()->touchDispatcher()->addTargeted(handler, 0, true);
    // View pixels, y down, on the fixture's 640x960 frame.
    const Touch sent[] = {
        {eng::jni::TouchPhase::Began, 0, 10.5f, 20.25f},
        {eng::jni::TouchPhase::Moved, 0, 11.0f, 959.75f},
        {eng::jni::TouchPhase::Ended, 0, -3.5f, 0.0f},
        {eng::jni::TouchPhase::Began, 7, 600.0f, 2.0f},
        {eng::jni::TouchPhase::Cancelled, 7, 1e6f, 2.0f},
    };
    for (const Touch& t : sent)
        callVoid(kRenderer, "nativeTouch", "(IIFF)V", static_cast<int>(t.phase), t.id, t.x, t.y);
    // Taken off the dispatcher before the checks; the reference held since new keeps the handler
    // alive until release() at the end, so seen can still be read.
    eng::Director::shared()->touchDispatcher()->remove(handler);

    EXPECT_EQ(handler->seen.size(), std::size(sent));
    // Bounded by the shorter list, because the size check above does not stop the test when
    // touches are missing.
    for (size_t i = 0; i < std::min(handler->seen.size(), std::size(sent)); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(handler->seen[i].phase, sent[i].phase);
        EXPECT_EQ(handler->seen[i].id, sent[i].id);
        EXPECT_EQ(handler->seen[i].x, sent[i].x);
        EXPECT_EQ(handler->seen[i].y, 960.0f - sent[i].y);
    }
    handler->release();
}

TEST_F(RendererNativesTest, TouchesWithAnUnknownPhaseAreDroppedAndLogged) {
    auto* handler = new RecordingTouches();
    eng::Director::shared()->touchDispatcher()->addTargeted(handler, 0, true);
    // One value above the known phases and one below them, so both ends of the range check are
    // tried.
    callVoid(kRenderer, "nativeTouch", "(IIFF)V", 4, 0, 1.0f, 1.0f);
    callVoid(kRenderer, "nativeTouch", "(IIFF)V", -1, 0, 1.0f, 1.0f);
    eng::Director::shared()->touchDispatcher()->remove(handler);
    EXPECT_TRUE(handler->seen.empty());
    EXPECT_TRUE(logs.contains("unknown phase 4"));
    EXPECT_TRUE(logs.contains("unknown phase -1"));
    handler->release();
}

// A text field of the engine: it records the keyboard input the IME dispatcher hands it.
class RecordingField : public eng::ImeDelegate {
public:
    // Built from pointer and length, so it does not depend on a terminating zero.
    void insertText(const char* text, std::size_t length) override { typed.emplace_back(text, length); }
    void deleteBackward() override { typed.push_back("<BS>"); }
    std::vector<std::string> typed;
};

TEST_F(RendererNativesTest, KeyboardInputReachesTheAttachedFieldWhoseKeyboardTheShellShows) {
    callVoid(kRenderer, "nativeSetPaths", "(Ljava/lang/String;Ljava/lang/String;)V", jvm::ascii(archivePath.c_str()),
             jvm::ascii(writableDir.c_str()));
    // Sent before a field is attached: the text is dropped and not kept for the next field.
    callVoid(kRenderer, "nativeInsertText", "(Ljava/lang/String;)V", jvm::ascii("nobody listens"));
    RecordingField field;
    ASSERT_TRUE(field.attachWithIME());
    callVoid(kRenderer, "nativeInsertText", "(Ljava/lang/String;)V", jvm::stringOf(U"\u4E2D\U0001F600"));
    callVoid(kRenderer, "nativeDeleteBackward", "()V");
    ASSERT_TRUE(field.detachWithIME());
    // After detaching, text and deletion no longer reach the field, although it still exists.
    callVoid(kRenderer, "nativeInsertText", "(Ljava/lang/String;)V", jvm::ascii("after"));
    callVoid(kRenderer, "nativeDeleteBackward", "()V");
    EXPECT_EQ(field.typed, (std::vector<std::string>{"\xE4\xB8\xAD\xF0\x9F\x98\x80", "<BS>"}));
    // Just two calls: attaching shows the keyboard and detaching hides it. The typed texts
    // themselves do not touch its visibility.
    EXPECT_EQ(jvm::recordedCalls(), (std::vector<std::vector<std::string>>{{"setKeyboardVisible", "true"},
                                                                          {"setKeyboardVisible", "false"}}));
}

TEST_F(RendererNativesTest, KeyboardTextArrivesAsUtf8) {
    recordInput();
    struct Case {
        std::u32string sent;
        std::string received;
    };
    // JNI's own UTF-8 functions use a modified form that writes an emoji as two three-byte halves
    // and a zero char as C0 80. The emoji and zero cases tell that form from real UTF-8.
    const Case cases[] = {
        {U"abc", "abc"},
        {U"\u00E9\u4E2D\u6587", "\xC3\xA9\xE4\xB8\xAD\xE6\x96\x87"},
        {U"\U0001F600!", "\xF0\x9F\x98\x80!"},  // a pair of surrogates in Java
        {U"", ""},
        {std::u32string(U"a\0b", 3), std::string("a\0b", 3)},  // a zero char stays in
    };
    for (const Case& c : cases) callVoid(kRenderer, "nativeInsertText", "(Ljava/lang/String;)V", jvm::stringOf(c.sent));
    callVoid(kRenderer, "nativeDeleteBackward", "()V");
    // An empty text counts as an insertion too, hence one entry for each case plus the backspace.
    // ASSERT, because the loop below indexes typed.
    ASSERT_EQ(typed.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(typed[i], cases[i].received) << i;
    EXPECT_EQ(typed.back(), "<BS>");
}

// The pending exception's text as Java prints it; clears it.
std::string takeJavaException() {
    JNIEnv* env = jvm::env();
    jthrowable thrown = env->ExceptionOccurred();
    if (!thrown) return "none";
    // Cleared before the next calls, since JNI does not allow FindClass and most other functions
    // while an exception is pending. The local reference in thrown stays usable.
    env->ExceptionClear();
    jclass object = env->FindClass("java/lang/Object");
    jmethodID toString = env->GetMethodID(object, "toString", "()Ljava/lang/String;");
    auto text = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
    // toString is Java code and may throw itself; that exception is cleared as well, so nothing
    // pending is left for the next step of the test.
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "toString failed";
    }
    const char* chars = env->GetStringUTFChars(text, nullptr);
    std::string out = chars;
    env->ReleaseStringUTFChars(text, chars);
    return out;
}

TEST_F(RendererNativesTest, AnExceptionFromTheCoreReachesJavaAsARuntimeException) {
    using eng::jni::guardedNative;
    JNIEnv* env = jvm::env();
    // The three throws cover a C string, a std::exception and a type with no text to show, which
    // is reported as "unknown exception". The Java message begins with the native's name.
    guardedNative(env, "nativeInit", [] { throw "new OutBuffer object failed!"; });
    EXPECT_EQ(takeJavaException(), "java.lang.RuntimeException: nativeInit: new OutBuffer object failed!");
    guardedNative(env, "nativeRender", [] { throw std::runtime_error("bad state"); });
    EXPECT_EQ(takeJavaException(), "java.lang.RuntimeException: nativeRender: bad state");
    guardedNative(env, "nativeTouch", [] { throw 7; });
    EXPECT_EQ(takeJavaException(), "java.lang.RuntimeException: nativeTouch: unknown exception");
    // The failure also goes to the log, so it can be found there even if Java swallows the
    // exception.
    EXPECT_TRUE(logs.contains("JNI error: native nativeInit failed: new OutBuffer object failed!"));
    // A body that returns normally must leave no exception behind.
    guardedNative(env, "nativeOnPause", [] {});
    EXPECT_EQ(takeJavaException(), "none");
}

}  // namespace
