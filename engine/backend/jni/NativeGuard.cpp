/*
 * Turns the error text of a failed native into a log line and a pending RuntimeException, which
 * Java sees once the native returns.
 */
#include "engine/backend/jni/NativeGuard.h"

#include "engine/backend/jni/JniStrings.h"
#include "engine/base/Log.h"

namespace eng::jni {

void throwIntoJava(JNIEnv* env, const char* native, const std::string& text) {
    eng::log("JNI error: native %s failed: %s", native, text.c_str());
    if (env->ExceptionCheck()) return;  // the first exception stays the one Java sees
    jclass runtimeError = env->FindClass("java/lang/RuntimeException");
    // FindClass has left its own exception pending, so Java still learns of the failure.
    if (!runtimeError) return;
    jmethodID constructor = env->GetMethodID(runtimeError, "<init>", "(Ljava/lang/String;)V");
    jstring message = newJavaString(env, std::string(native) + ": " + text);
    if (constructor && message) {
        auto error = static_cast<jthrowable>(env->NewObject(runtimeError, constructor, message));
        if (error) {
            // Throw only marks the exception as pending; the clean-up below still runs.
            env->Throw(error);
            env->DeleteLocalRef(error);
        }
    }
    if (message) env->DeleteLocalRef(message);
    env->DeleteLocalRef(runtimeError);
}

}  // namespace eng::jni
