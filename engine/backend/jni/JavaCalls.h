// Calls from the library into Java: the cached JavaVM, global references to the shell's
// classes, and callStatic<R>, which runs a static method inside its own local frame. A method
// that cannot be found, or one that throws, is logged as a JNI error and gives R's default
// (nothing, 0, false, an empty string or list); the JNIEnv is fetched for every call.
#pragma once

#include "engine/backend/jni/JniStrings.h"

#include <jni.h>

#include <string>
#include <type_traits>
#include <vector>

namespace eng::jni {

class JavaCalls {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* javaVM();

    // The calling thread's JNIEnv through JavaVM::GetEnv; null, with a log line naming
    // `what`, before the library is loaded or on a thread the JVM does not know.
    static JNIEnv* env(const char* what = "call");

    // Looks the class up and keeps a global reference to it; null (logged, exception
    // cleared) when the shell has no such class. Later calls return the kept reference.
    static jclass loadShellClass(JNIEnv* env, const char* name);
    // The kept reference, or null when loadShellClass has not found the class.
    static jclass shellClass(const char* name);
    // Drops every kept class and method id (library unload).
    static void forgetAll(JNIEnv* env);

    template <class R, class... Args>
    static R callStatic(jclass cls, const char* name, const char* signature, const Args&... args);
    // The same, with the class given by its shell name.
    template <class R, class... Args>
    static R callStatic(const char* className, const char* name, const char* signature, const Args&... args) {
        return callStatic<R>(shellClass(className), name, signature, args...);
    }

    // Clears a pending Java exception and logs it as a JNI error about `what`; false when
    // there was none.
    static bool clearException(JNIEnv* env, const char* what);

private:
    // One call in progress: the env, a pushed local frame and the method id.
    class StaticCall {
    public:
        StaticCall(jclass cls, const char* name, const char* signature);
        ~StaticCall();
        StaticCall(const StaticCall&) = delete;
        StaticCall& operator=(const StaticCall&) = delete;

        bool ready() const { return method_ != nullptr; }
        // True (logged, cleared) when making an argument left an exception pending.
        bool argumentsFailed() { return thrown(); }
        jvalue toJava(const std::string& text) const;
        jvalue toJava(const char* text) const { return toJava(std::string(text ? text : "")); }
        jvalue toJava(int value) const;
        jvalue toJava(bool value) const;
        jvalue toJava(double value) const;
        jvalue toJava(jobject value) const;

        template <class R>
        R invoke(const jvalue* args);

    private:
        bool thrown();

        JNIEnv* env_ = nullptr;
        jclass cls_ = nullptr;
        jmethodID method_ = nullptr;
        const char* name_;
        bool framePushed_ = false;
    };
};

template <class R>
R JavaCalls::StaticCall::invoke(const jvalue* args) {
    if constexpr (std::is_void_v<R>) {
        env_->CallStaticVoidMethodA(cls_, method_, args);
        thrown();
    } else if constexpr (std::is_same_v<R, bool>) {
        jboolean result = env_->CallStaticBooleanMethodA(cls_, method_, args);
        return !thrown() && result == JNI_TRUE;
    } else if constexpr (std::is_same_v<R, int>) {
        jint result = env_->CallStaticIntMethodA(cls_, method_, args);
        return thrown() ? 0 : result;
    } else if constexpr (std::is_same_v<R, std::string>) {
        jobject result = env_->CallStaticObjectMethodA(cls_, method_, args);
        return thrown() ? std::string() : fromJavaString(env_, static_cast<jstring>(result));
    } else if constexpr (std::is_same_v<R, std::vector<std::string>>) {
        jobject result = env_->CallStaticObjectMethodA(cls_, method_, args);
        return thrown() ? R() : fromJavaStringArray(env_, static_cast<jobjectArray>(result));
    } else {
        static_assert(!sizeof(R), "callStatic: unsupported result type");
    }
}

template <class R, class... Args>
R JavaCalls::callStatic(jclass cls, const char* name, const char* signature, const Args&... args) {
    StaticCall call(cls, name, signature);
    if (!call.ready()) return R();
    jvalue values[sizeof...(Args) + 1] = {call.toJava(args)...};
    if (call.argumentsFailed()) return R();
    return call.template invoke<R>(values);
}

}  // namespace eng::jni
