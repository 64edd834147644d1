// Keeps C++ exceptions out of the JVM: a native's body runs inside guardedNative, and an
// exception from the core (a start-up programming error, which throws a text) is logged and
// handed to Java as a RuntimeException with the same text.
#pragma once

#include <jni.h>

#include <exception>
#include <string>

namespace eng::jni {

void throwIntoJava(JNIEnv* env, const char* native, const std::string& text);

template <class Body>
void guardedNative(JNIEnv* env, const char* native, Body&& body) {
    try {
        body();
    } catch (const std::exception& error) {
        throwIntoJava(env, native, error.what());
    } catch (const char* text) {
        throwIntoJava(env, native, text ? text : "");
    } catch (const std::string& text) {
        throwIntoJava(env, native, text);
    } catch (...) {
        throwIntoJava(env, native, "unknown exception");
    }
}

}  // namespace eng::jni
