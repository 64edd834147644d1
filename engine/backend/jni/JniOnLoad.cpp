// The library's entry point for Java: System.loadLibrary("cardcore") runs JNI_OnLoad, which
// keeps the JavaVM and the shell's classes and registers every native.
#include "engine/backend/jni/AppNatives.h"
#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/RendererNatives.h"
#include "engine/backend/jni/ShellClasses.h"

#include <jni.h>

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    eng::jni::JavaCalls::setJavaVM(vm);
    JNIEnv* env = eng::jni::JavaCalls::env("JNI_OnLoad");
    if (!env) return JNI_ERR;
    jclass renderer = eng::jni::JavaCalls::loadShellClass(env, eng::jni::kGameRendererClass);
    if (!renderer || !eng::jni::registerRendererNatives(env, renderer)) return JNI_ERR;
    if (!eng::jni::registerAppNatives(env)) return JNI_ERR;
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env)
        eng::jni::JavaCalls::forgetAll(env);
    eng::jni::JavaCalls::setJavaVM(nullptr);
}
