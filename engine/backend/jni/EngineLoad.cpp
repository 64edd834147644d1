/*
 * Brings the JNI side up and down. loadEngine stores the JavaVM first because JavaCalls::env
 * depends on it; unloadEngine drops the cached references while an env is available, then clears
 * the JavaVM.
 */
#include "engine/backend/jni/EngineLoad.h"

#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/RendererNatives.h"
#include "engine/backend/jni/ShellClasses.h"

namespace eng::jni {

JNIEnv* loadEngine(JavaVM* vm, NativeInitEntry init) {
    JavaCalls::setJavaVM(vm);
    JNIEnv* env = JavaCalls::env("JNI_OnLoad");
    if (!env) return nullptr;
    jclass renderer = JavaCalls::loadShellClass(env, kGameRendererClass);
    if (!renderer || !registerRendererNatives(env, renderer, init)) return nullptr;
    return env;
}

void unloadEngine(JavaVM* vm) {
    JNIEnv* env = nullptr;
    // On a thread without an env the references are left alone.
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_OK && env) JavaCalls::forgetAll(env);
    JavaCalls::setJavaVM(nullptr);
}

}  // namespace eng::jni
