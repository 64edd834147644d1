/*
 * Resolves libcurl's functions by name into a table of pointers. curlLibrary guards one
 * process-wide table with a once flag, and loadCurlLibrary fills it through bind. Success or
 * failure is kept in statics, so a failed load is not retried.
 */
#include "engine/backend/curl/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace eng {
namespace {

// The run-time name of libcurl's current interface (stable since libcurl 7.16).
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool bind(void* handle, const char* name, Function& out, std::string& error) {
    // dlsym gives an untyped pointer; the cast takes its type from the table's field, so that
    // declaration must match libcurl's real signature.
    out = reinterpret_cast<Function>(dlsym(handle, name));
    if (!out) error = std::string("libcurl has no ") + name;
    return out != nullptr;
}

}  // namespace

bool loadCurlLibrary(const char* soname, CurlLibrary& out, std::string& error) {
    // RTLD_NOW resolves undefined functions here, so a broken library fails at load, not in the
    // middle of a transfer.
    void* handle = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* reason = dlerror();
        error = std::string("cannot load ") + soname + ": " + (reason ? reason : "unknown error");
        return false;
    }
    // Once bound, the library stays loaded for the life of the process.
    const bool bound = bind(handle, "curl_global_init", out.global_init, error) &&
                       bind(handle, "curl_easy_init", out.easy_init, error) &&
                       bind(handle, "curl_easy_setopt", out.easy_setopt, error) &&
                       bind(handle, "curl_easy_perform", out.easy_perform, error) &&
                       bind(handle, "curl_easy_getinfo", out.easy_getinfo, error) &&
                       bind(handle, "curl_easy_cleanup", out.easy_cleanup, error) &&
                       bind(handle, "curl_easy_strerror", out.easy_strerror, error) &&
                       bind(handle, "curl_slist_append", out.slist_append, error) &&
                       bind(handle, "curl_slist_free_all", out.slist_free_all, error);
    // The && chain stops at the first missing name, which is the one `error` reports. The table is
    // cleared because pointers bound earlier would dangle after dlclose.
    if (!bound) {
        dlclose(handle);
        out = CurlLibrary{};
    }
    return bound;
}

const CurlLibrary* curlLibrary(std::string* error) {
    static std::once_flag once;
    static CurlLibrary library;
    static bool loaded = false;
    static std::string failure;
    // libcurl's global set-up is not thread-safe: it runs once, inside the same guard.
    std::call_once(once, [] {
        loaded = loadCurlLibrary(kCurlSoname, library, failure);
        // A failed set-up leaves the table filled, so `loaded`, not the pointers, decides what
        // callers get.
        if (loaded && library.global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            loaded = false;
            failure = "libcurl's global set-up failed";
        }
    });
    if (!loaded && error) *error = failure;
    return loaded ? &library : nullptr;
}

}  // namespace eng
