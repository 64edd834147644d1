// The library's entry point for Java: System.loadLibrary("cardcore") runs JNI_OnLoad, which
// has the engine keep the JavaVM and register its natives (the renderer's nativeInit starts
// the game), then keeps the platform handler class and registers the natives the core's
// modules list in NativeTables.
#include <jni.h>

#include "app/NativeInit.h"
#include "engine/backend/jni/EngineLoad.h"
#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/ShellClasses.h"
#include "platform/jni/JniPlatformShell.h"
#include "platform/jni/NativeTable.h"

namespace {

bool registerGameNatives(JNIEnv* env) {
    // The platform handler's static methods are called from any module of the core.
    if (!eng::jni::JavaCalls::loadShellClass(env, eng::jni::kPlatformHandlerClass)) return false;
    if (!cc::jni::registerNativeTables(env)) return false;
    cc::jni::installPlatformBridge();
    return true;
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = eng::jni::loadEngine(vm, &cardcore_native_init);
    if (!env || !registerGameNatives(env)) return JNI_ERR;
    return JNI_VERSION_1_6;
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void*) { eng::jni::unloadEngine(vm); }
