// Strings across the JNI boundary as UTF-16: our UTF-8 becomes UTF-16 with every invalid byte
// replaced by U+FFFD, and Java's UTF-16 comes back as UTF-8 with unpaired surrogates replaced.
// Modified UTF-8 (NewStringUTF, GetStringUTFChars) is never used: it mangles emoji and stray bytes.
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace eng::jni {

std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const char16_t* text, std::size_t length);

// A new local reference, or null when the JVM could not make one (an exception is pending).
jstring newJavaString(JNIEnv* env, const std::string& utf8);
// Empty for a null reference.
std::string fromJavaString(JNIEnv* env, jstring text);
// Each element converted; the element's local reference is deleted as it is read, so any
// length fits in a small local frame. Null elements become empty strings.
std::vector<std::string> fromJavaStringArray(JNIEnv* env, jobjectArray array);

}  // namespace eng::jni
