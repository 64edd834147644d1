// The embedded JVM of the JNI harness: made once per process (a JVM cannot be made again
// after DestroyJavaVM) with the fake shell's jar on its class path; initialising the shell's
// renderer class loads libcardcore.so, so JNI_OnLoad runs as it does on a device. The helpers
// call Java through plain JNI, so what they check does not depend on the library's own code.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace jvm {

JNIEnv* env();
// A global reference to the class, found once.
jclass findClass(const char* name);
jmethodID staticMethod(const char* cls, const char* name, const char* signature);

// Fails the running test (with the exception's text) when an exception is pending.
void expectNoException(const char* what);

// A Java string built in Java from the code points, not by the library's encoder.
jstring stringOf(const std::u32string& codePoints);
// The code points of a Java string as Java sees them, e.g. "61 1F600".
std::string codePointsOf(jstring text);
std::string codePointsOf(const std::u32string& codePoints);

// The fake shell's record of static calls: each call is {method, arguments...}.
std::vector<std::vector<std::string>> recordedCalls();
// Java's view of argument j of call i, as code points.
std::string recordedArgCodePoints(int call, int arg);
void clearRecorder();
void setString(const char* method, jstring value);
void setInt(const char* method, int value);
void setArray(const char* method, const std::vector<std::string>& values);
void throwFrom(const char* method);

// A plain string: ASCII only, converted in Java.
jstring ascii(const char* text);

}  // namespace jvm
