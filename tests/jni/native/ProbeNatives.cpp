// Test-only natives of the test build of libcardcore.so (class cardcore/shell/Probe): a
// virtual clock and recorders of the input the engine receives, for the Java smoke driver.
#include <jni.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/NativeInit.h"
#include "engine/backend/jni/JniStrings.h"
#include "engine/backend/jni/ShellInput.h"
#include "engine/base/Object.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/input/TouchDelegate.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/testing/VirtualClock.h"
#include "engine/ui/MessageBox.h"
#include "platform/jni/NativeTable.h"

namespace {

// Lets a Java driver feed the engine, move its time and read back what reached it. After install()
// the engine runs on a clock that the driver steps by hand, and touches and typed text are written
// to the variables below, which the other natives return as text. Those records only grow: nothing
// here clears them, so a caller compares with what it read before. install() has to come first,
// because until then the engine does not use this clock and no input is recorded.
eng::testing::VirtualClock g_clock;
std::string g_touches;
std::string g_typed;
// Addresses are only compared, never followed. Seeing the same application again adds nothing, so
// a size above one means that the pointer has changed.
std::set<const void*> g_applications;

// %g keeps six significant digits and drops trailing zeros: 12.0 becomes "12" and 1234.567 becomes
// "1234.57". An expected string has to be written in this form.
std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

// Claims every touch on the engine's dispatcher and writes "phase:id:x:y" in GL points.
class TouchRecorder : public eng::Object, public eng::TouchDelegate {
public:
    bool touchBegan(eng::Touch& touch) override { return add(0, touch); }
    void touchMoved(eng::Touch& touch) override { add(1, touch); }
    void touchEnded(eng::Touch& touch) override { add(2, touch); }
    void touchCancelled(eng::Touch& touch) override { add(3, touch); }
    eng::Object* touchOwner() override { return this; }

private:
    // The separator goes before an entry, so the text never ends in one. Touch 0 going down and up
    // at (10, 20) reads "0:0:10:20;2:0:10:20". The result is true every time, and touchBegan
    // passes it on as its claim.
    bool add(int phase, eng::Touch& touch) {
        if (!g_touches.empty()) g_touches += ";";
        g_touches += std::to_string(phase) + ":" + std::to_string(touch.id()) + ":" +
                     formatFloat(touch.location().x) + ":" + formatFloat(touch.location().y);
        return true;
    }
};

void JNICALL install(JNIEnv*, jclass) {
    // Works on a copy of the current services and changes the clock alone, so the other services
    // stay as they were.
    eng::Services services = eng::services();
    services.clock = &g_clock;
    eng::installServices(services);
    auto* recorder = new TouchRecorder();
    eng::Director::shared()->touchDispatcher()->addTargeted(recorder, 0, true);
    recorder->release();  // the dispatcher keeps it
    eng::jni::ShellInput input;
    // Both functions capture nothing and write to a file-level string, so they stay valid after
    // install() returns. A deletion is added as text: "ab" and one deletion read "ab<BS>", not
    // "a".
    input.insertText = [](const std::string& text) { g_typed += text; };
    input.deleteBackward = [] { g_typed += "<BS>"; };
    eng::jni::setShellInput(std::move(input));
}

void JNICALL advanceClock(JNIEnv*, jclass, jdouble seconds) { g_clock.advance(seconds); }

jint JNICALL frameCount(JNIEnv*, jclass) { return static_cast<jint>(eng::Director::shared()->frameCount()); }

jboolean JNICALL isAnimating(JNIEnv*, jclass) {
    return eng::Director::shared()->isAnimating() ? JNI_TRUE : JNI_FALSE;
}

jstring JNICALL touches(JNIEnv* env, jclass) { return eng::jni::newJavaString(env, g_touches); }

jstring JNICALL typed(JNIEnv* env, jclass) { return eng::jni::newJavaString(env, g_typed); }

void JNICALL messageBox(JNIEnv* env, jclass, jstring text, jstring title) {
    eng::messageBox(eng::jni::fromJavaString(env, text), eng::jni::fromJavaString(env, title));
}

// Looks at the application only at the moment of the call, so one that came and went between two
// calls is not counted. Zero means that no call so far has found one.
jint JNICALL applicationsSeen(JNIEnv*, jclass) {
    if (const void* application = cardcore_application()) g_applications.insert(application);
    return static_cast<jint>(g_applications.size());
}

// The casts hide the function types from the compiler, so a change to a parameter or result has to
// be repeated by hand in the signature string: D is the jdouble of advanceClock, Z the jboolean of
// isAnimating.
const cc::jni::NativeTable kProbeNatives("cardcore/shell/Probe",
                                         {
                                             {"install", "()V", reinterpret_cast<void*>(&install)},
                                             {"advanceClock", "(D)V", reinterpret_cast<void*>(&advanceClock)},
                                             {"frameCount", "()I", reinterpret_cast<void*>(&frameCount)},
                                             {"isAnimating", "()Z", reinterpret_cast<void*>(&isAnimating)},
                                             {"touches", "()Ljava/lang/String;", reinterpret_cast<void*>(&touches)},
                                             {"typed", "()Ljava/lang/String;", reinterpret_cast<void*>(&typed)},
                                             {"messageBox", "(Ljava/lang/String;Ljava/lang/String;)V",
                                              reinterpret_cast<void*>(&messageBox)},
                                             {"applicationsSeen", "()I",
                                              reinterpret_cast<void*>(&applicationsSeen)},
                                         });

}  // namespace
