/*
 * Keeps the process-wide state behind calls into Java, namely the VM, the class references and the
 * method ids, and carries out the steps around one static call. The VM has to be set before env
 * can succeed, and a class has to be loaded before shellClass finds it. A StaticCall then takes
 * the thread's env, pushes a local frame and looks up the method id; its destructor pops the frame
 * once invoke has turned the result into a C++ value.
 */
#include "engine/backend/jni/JavaCalls.h"

#include "engine/base/Log.h"

#include <map>
#include <string>
#include <tuple>

namespace eng::jni {
namespace {

// Enough for the arguments, the result and an exception's text; loops over arrays delete
// their element references as they go.
constexpr jint kLocalFrameSize = 16;

JavaVM* g_vm = nullptr;
std::map<std::string, jclass> g_classes;
// Method ids by class, name and signature; a null id records a method the class lacks.
std::map<std::tuple<jclass, std::string, std::string>, jmethodID> g_methods;

// Needs the exception already cleared, because FindClass and CallObjectMethod must not run with
// one pending. A failure here is cleared too and falls back to the fixed text.
std::string describeThrowable(JNIEnv* env, jthrowable throwable) {
    jclass objectClass = env->FindClass("java/lang/Object");
    if (!objectClass) {
        env->ExceptionClear();
        return "an exception";
    }
    jmethodID toString = env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;");
    std::string text = "an exception";
    if (toString) {
        auto description = static_cast<jstring>(env->CallObjectMethod(throwable, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();
        } else {
            text = fromJavaString(env, description);
            env->DeleteLocalRef(description);
        }
    } else {
        env->ExceptionClear();
    }
    env->DeleteLocalRef(objectClass);
    return text;
}

}  // namespace

void JavaCalls::setJavaVM(JavaVM* vm) { g_vm = vm; }

JavaVM* JavaCalls::javaVM() { return g_vm; }

JNIEnv* JavaCalls::env(const char* what) {
    if (!g_vm) {
        eng::log("JNI error: %s before the library was loaded by Java; skipped", what);
        return nullptr;
    }
    JNIEnv* env = nullptr;
    jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (status != JNI_OK || !env) {
        eng::log("JNI error: %s from a thread not attached to the JVM; skipped", what);
        return nullptr;
    }
    return env;
}

// FindClass searches with the class loader of the Java code that called in, so the shell's classes
// are found during JNI_OnLoad but may not be from a thread attached by native code.
jclass JavaCalls::loadShellClass(JNIEnv* env, const char* name) {
    auto found = g_classes.find(name);
    if (found != g_classes.end()) return found->second;
    jclass local = env->FindClass(name);
    if (!local) {
        env->ExceptionClear();
        eng::log("JNI error: cannot find class %s", name);
        return nullptr;
    }
    // A local reference ends when the native returns to Java; the global one lasts until
    // forgetAll.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!global) {
        clearException(env, name);
        return nullptr;
    }
    g_classes[name] = global;
    return global;
}

jclass JavaCalls::shellClass(const char* name) {
    auto found = g_classes.find(name);
    return found == g_classes.end() ? nullptr : found->second;
}

void JavaCalls::forgetAll(JNIEnv* env) {
    // The method keys hold the class references deleted next, so they go first.
    g_methods.clear();
    for (auto& entry : g_classes) env->DeleteGlobalRef(entry.second);
    g_classes.clear();
}

bool JavaCalls::clearException(JNIEnv* env, const char* what) {
    jthrowable throwable = env->ExceptionOccurred();
    if (!throwable) return false;
    // Cleared before the text is read, since describeThrowable calls back into Java.
    env->ExceptionClear();
    std::string text = describeThrowable(env, throwable);
    env->DeleteLocalRef(throwable);
    eng::log("JNI error: %s threw %s", what, text.c_str());
    return true;
}

JavaCalls::StaticCall::StaticCall(jclass cls, const char* name, const char* signature) : cls_(cls), name_(name) {
    env_ = JavaCalls::env(name);
    if (!env_) return;
    if (!cls_) {
        eng::log("JNI error: cannot find static method %s%s: its class was not found", name, signature);
        return;
    }
    // On failure framePushed_ stays false, so the destructor does not pop a frame that belongs to
    // the caller.
    if (env_->PushLocalFrame(kLocalFrameSize) != 0) {
        clearException(env_, name);
        return;
    }
    framePushed_ = true;
    // The class is compared by its reference value, which works because loadShellClass gives out
    // the same global reference each time.
    auto key = std::make_tuple(cls_, std::string(name), std::string(signature));
    auto cached = g_methods.find(key);
    if (cached != g_methods.end()) {
        method_ = cached->second;
    } else {
        method_ = env_->GetStaticMethodID(cls_, name, signature);
        // A missing method leaves NoSuchMethodError pending.
        if (!method_) env_->ExceptionClear();
        // A null id is stored as well, so a missing method is looked up once but logged on each
        // call.
        g_methods[key] = method_;
    }
    if (!method_) eng::log("JNI error: cannot find static method %s%s", name, signature);
}

JavaCalls::StaticCall::~StaticCall() {
    if (framePushed_) env_->PopLocalFrame(nullptr);
}

bool JavaCalls::StaticCall::thrown() { return clearException(env_, name_); }

// When the string cannot be made, the exception stays pending until argumentsFailed stops the
// call.
jvalue JavaCalls::StaticCall::toJava(const std::string& text) const {
    jvalue value;
    value.l = newJavaString(env_, text);
    return value;
}

jvalue JavaCalls::StaticCall::toJava(int number) const {
    jvalue value;
    value.i = number;
    return value;
}

jvalue JavaCalls::StaticCall::toJava(bool flag) const {
    jvalue value;
    value.z = flag ? JNI_TRUE : JNI_FALSE;
    return value;
}

jvalue JavaCalls::StaticCall::toJava(double number) const {
    jvalue value;
    value.d = number;
    return value;
}

jvalue JavaCalls::StaticCall::toJava(jobject object) const {
    jvalue value;
    value.l = object;
    return value;
}

}  // namespace eng::jni
