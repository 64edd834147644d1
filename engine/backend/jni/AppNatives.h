// What the game core gives the Android entry points: the native init entry and the
// registration of its own natives (the platform bridge). The core defines both; JNI_OnLoad
// calls appNatives after the engine's natives are registered.
#pragma once

#include <jni.h>

namespace eng::jni {

// Registers the core's natives; false (logged) fails the library load.
bool registerAppNatives(JNIEnv* env);

// The renderer's native init entry: starts the game, or reloads the GL resources when the
// process already runs one.
void appNativeInit(int width, int height);

}  // namespace eng::jni
