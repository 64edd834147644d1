// The natives of the shell's GL renderer class: paths, native init, one frame, touches,
// pause and resume, keyboard text. Registered by loadEngine.
#pragma once

#include <jni.h>

#include "engine/backend/jni/EngineLoad.h"

namespace eng::jni {

// nativeInit calls `init` (nothing when it is null).
bool registerRendererNatives(JNIEnv* env, jclass rendererClass, NativeInitEntry init);

}  // namespace eng::jni
