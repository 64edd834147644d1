// The natives of the shell's platform handler class: each hands its Java string, as UTF-8,
// to BasePlatform on the render thread, and no C++ exception reaches the JVM.
#include <jni.h>

#include "engine/backend/jni/JniStrings.h"
#include "engine/backend/jni/NativeGuard.h"
#include "engine/backend/jni/ShellClasses.h"
#include "platform/BasePlatform.h"
#include "platform/jni/NativeTable.h"

namespace {

// Looked up on every call, so no native holds on to a pointer to the platform object.
BasePlatform* platform() { return BasePlatform::sharedPlatform(); }

// The result is captured by reference and starts at 0, which is what Java receives if the guarded
// code ends before assigning it. The unnamed jclass is there because JNI passes the class to a
// static native.
jint JNICALL setPlatformInfo(JNIEnv* env, jclass, jstring json) {
    jint result = 0;
    eng::jni::guardedNative(env, "SetPlatformInfo",
                            [&] { result = platform()->SetPlatformInfo(eng::jni::fromJavaString(env, json)); });
    return result;
}

jint JNICALL loginPlatformResultCB(JNIEnv* env, jclass, jstring json) {
    jint result = 0;
    eng::jni::guardedNative(env, "LoginPlatformResultCB",
                            [&] { result = platform()->LoginPlatformResultCB(eng::jni::fromJavaString(env, json)); });
    return result;
}

void JNICALL sendMail(JNIEnv* env, jclass, jstring json) {
    eng::jni::guardedNative(env, "SendMail", [&] { platform()->SendMail(eng::jni::fromJavaString(env, json)); });
}

// Java receives null when the guarded code fails before the string is made.
jstring JNICALL getGameData(JNIEnv* env, jclass) {
    jstring data = nullptr;
    eng::jni::guardedNative(env, "getGameData",
                            [&] { data = eng::jni::newJavaString(env, platform()->getGameData()); });
    return data;
}

// Constructing this object lists the natives for registerNativeTables. Each name and signature
// must match the Java declaration and each signature the C++ function, because the cast to void*
// removes the compiler's type check: jint goes with I, jstring with a String.
const cc::jni::NativeTable kPlatformNatives(
    eng::jni::kPlatformHandlerClass,
    {
        {"SetPlatformInfo", "(Ljava/lang/String;)I", reinterpret_cast<void*>(&setPlatformInfo)},
        {"LoginPlatformResultCB", "(Ljava/lang/String;)I", reinterpret_cast<void*>(&loginPlatformResultCB)},
        {"SendMail", "(Ljava/lang/String;)V", reinterpret_cast<void*>(&sendMail)},
        {"getGameData", "()Ljava/lang/String;", reinterpret_cast<void*>(&getGameData)},
    });

}  // namespace
