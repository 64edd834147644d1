// The game core's side of the Android entry points: the native init entry, the shell classes
// the core calls, and the natives the core's modules list in NativeTables.
#include "engine/backend/jni/AppNatives.h"

#include "app/NativeInit.h"
#include "engine/backend/jni/JavaCalls.h"
#include "engine/backend/jni/ShellClasses.h"
#include "platform/jni/JniPlatformShell.h"
#include "platform/jni/NativeTable.h"

namespace eng::jni {

bool registerAppNatives(JNIEnv* env) {
    // The platform handler's static methods are called from any module of the core.
    if (!JavaCalls::loadShellClass(env, kPlatformHandlerClass)) return false;
    if (!cc::jni::registerNativeTables(env)) return false;
    cc::jni::installPlatformBridge();
    return true;
}

void appNativeInit(int width, int height) { cardcore_native_init(width, height); }

}  // namespace eng::jni
