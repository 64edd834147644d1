/*
 * Collects the native tables that modules declare as static objects, then binds each one to its
 * Java class. The constructors must have run before registerNativeTables walks the list.
 */
#include "platform/jni/NativeTable.h"

#include "engine/backend/jni/JavaCalls.h"
#include "engine/base/Log.h"

#include <utility>

namespace cc::jni {
namespace {
// A function-local static is built on first use, so tables in other source files can register
// whatever their initialisation order.
std::vector<const NativeTable*>& tables() {
    static std::vector<const NativeTable*> list;
    return list;
}
}  // namespace

NativeTable::NativeTable(const char* className, std::vector<NativeMethod> methods)
    : className_(className), methods_(std::move(methods)) {
    tables().push_back(this);
}

const std::vector<const NativeTable*>& NativeTable::all() { return tables(); }

bool registerNativeTables(JNIEnv* env) {
    for (const NativeTable* table : tables()) {
        jclass cls = eng::jni::JavaCalls::loadShellClass(env, table->className());
        if (!cls) return false;
        std::vector<JNINativeMethod> methods;
        for (const NativeMethod& method : table->methods())
            methods.push_back({const_cast<char*>(method.name), const_cast<char*>(method.signature), method.function});
        // Stops at the first failure, leaving earlier tables registered; the pending Java
        // exception is cleared before logging.
        if (env->RegisterNatives(cls, methods.data(), static_cast<jint>(methods.size())) != 0) {
            eng::jni::JavaCalls::clearException(env, "RegisterNatives");
            eng::log("JNI error: cannot register the natives of %s", table->className());
            return false;
        }
    }
    return true;
}

}  // namespace cc::jni
