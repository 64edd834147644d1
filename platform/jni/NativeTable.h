// The registration point for the core's own natives: a module lists the natives of a shell
// class with a static NativeTable object, and the library's JNI_OnLoad hands every listed table
// to RegisterNatives when the library loads.
//
//   const cc::jni::NativeTable kBridgeNatives(eng::jni::kPlatformHandlerClass, {
//       {"SetPlatformInfo", "(Ljava/lang/String;)I", &setPlatformInfo}, ...});
#pragma once

#include <jni.h>

#include <string>
#include <vector>

namespace cc::jni {

struct NativeMethod {
    const char* name;
    const char* signature;
    void* function;
};

class NativeTable {
public:
    // Lists the natives; create these objects at namespace scope only.
    NativeTable(const char* className, std::vector<NativeMethod> methods);

    const char* className() const { return className_; }
    const std::vector<NativeMethod>& methods() const { return methods_; }

    // Every table listed so far, in the order the objects were made.
    static const std::vector<const NativeTable*>& all();

private:
    const char* className_;
    std::vector<NativeMethod> methods_;
};

// Registers every listed table on its class (kept as a shell class); false, logged, when a
// class is missing or the JVM refuses a method.
bool registerNativeTables(JNIEnv* env);

}  // namespace cc::jni
