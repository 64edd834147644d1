// The engine's part of loading the library into Java. The game's JNI_OnLoad calls
// loadEngine first (it keeps the JavaVM, loads the shell's renderer class and registers the
// engine's natives), then registers its own natives; JNI_OnUnload calls unloadEngine.
#pragma once

#include <jni.h>

namespace eng::jni {

// The start-up entry the renderer's nativeInit runs: starts the game, or reloads the GL
// resources when the process already runs one.
using NativeInitEntry = void (*)(int width, int height);

// Keeps the JavaVM and registers the renderer's natives, whose nativeInit calls `init`.
// The JNIEnv of the loading thread, or null (logged) when any step fails.
JNIEnv* loadEngine(JavaVM* vm, NativeInitEntry init);

// Drops the cached shell classes and the JavaVM.
void unloadEngine(JavaVM* vm);

}  // namespace eng::jni
