// The natives of the shell's GL renderer class: paths, native init, one frame, touches,
// pause and resume, keyboard text. Registered by JNI_OnLoad.
#pragma once

#include <jni.h>

namespace eng::jni {

bool registerRendererNatives(JNIEnv* env, jclass rendererClass);

}  // namespace eng::jni
