// Test-only natives of the test build of libcardcore.so (class cardcore/shell/Probe): a
// virtual clock and recorders of the input the engine receives, for the Java smoke driver.
#include <jni.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/NativeInit.h"
#include "engine/backend/jni/JniStrings.h"
#include "engine/backend/jni/ShellInput.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/testing/VirtualClock.h"
#include "engine/ui/MessageBox.h"
#include "platform/jni/NativeTable.h"

namespace {

eng::testing::VirtualClock g_clock;
std::string g_touches;
std::string g_typed;
std::set<const void*> g_applications;

std::string formatFloat(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    return text;
}

void JNICALL install(JNIEnv*, jclass) {
    eng::Services services = eng::services();
    services.clock = &g_clock;
    eng::installServices(services);
    eng::jni::ShellInput input;
    input.touch = [](eng::jni::TouchPhase phase, int id, float x, float y) {
        if (!g_touches.empty()) g_touches += ";";
        g_touches += std::to_string(static_cast<int>(phase)) + ":" + std::to_string(id) + ":" + formatFloat(x) +
                     ":" + formatFloat(y);
    };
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

jint JNICALL applicationsSeen(JNIEnv*, jclass) {
    if (const void* application = cardcore_application()) g_applications.insert(application);
    return static_cast<jint>(g_applications.size());
}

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
