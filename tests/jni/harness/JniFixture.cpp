/*
 * Surrounds each test with the engine fixture, a cleared recorder and a JNI local frame, and
 * drives the shell's natives through JNI while the virtual clock moves on.
 */
#include "JniFixture.h"

#include <cstdarg>

#include "app/NativeInit.h"
#include "engine/backend/jni/ShellInput.h"
#include "engine/core/Director.h"

void JniFixture::SetUp() {
    EngineFixture::SetUp();
    ASSERT_NE(jvm::env(), nullptr) << "no JVM";
    ASSERT_EQ(jvm::env()->PushLocalFrame(64), 0);
    jvm::clearRecorder();
}

void JniFixture::TearDown() {
    // The library shuts down while the local frame and the engine fixture are still in place.
    cardcore_shutdown();
    eng::jni::setShellInput({});
    jvm::clearRecorder();
    jvm::env()->PopLocalFrame(nullptr);
    EngineFixture::TearDown();
}

void JniFixture::callVoid(const char* cls, const char* name, const char* signature, ...) {
    jmethodID method = jvm::staticMethod(cls, name, signature);
    if (!method) return;
    va_list args;
    va_start(args, signature);
    // The V form is needed because C++ cannot pass "..." on to another variadic function.
    jvm::env()->CallStaticVoidMethodV(jvm::findClass(cls), method, args);
    va_end(args);
    jvm::expectNoException(name);
}

void JniFixture::render(int frames) {
    for (int i = 0; i < frames; ++i) {
        clock.advance(0.25);
        callVoid("cardcore/shell/GameRenderer", "nativeRender", "()V");
    }
}
