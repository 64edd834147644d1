// libcurl opened on the first transfer instead of linked: linked, it and the TLS, Kerberos,
// LDAP and SSH libraries behind it were loaded and relocated at every start of the program,
// most of which never makes a request. The functions the transfers use, and the one-time
// global set-up.
#pragma once

#include <curl/curl.h>

#include <string>

namespace eng {

struct CurlLibrary {
    CURLcode (*global_init)(long);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_perform)(CURL*);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    void (*easy_cleanup)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
};

// The library, loaded and globally set up on the first call (thread-safe), or null when it
// cannot be loaded; `error` then gets the reason. Later calls give the same answer.
const CurlLibrary* curlLibrary(std::string* error = nullptr);

// Loads the library file `soname` into `out` without the global set-up; false with the
// reason in `error` when it or one of the functions is missing.
bool loadCurlLibrary(const char* soname, CurlLibrary& out, std::string& error);

}  // namespace eng
