// Internal: libcurl's entry points, as the HTTPS client calls them.
//
// The library is loaded the first time a request is made, not when the
// program starts: libcurl and the libraries it needs (TLS, HTTP/2, name
// lookup, Kerberos) are a third of what the dynamic linker loads, and every
// command but the window's network services would pay for them. Where it
// cannot be loaded, `curl_library` throws HttpError and the exchange fails
// as a lost connection would.
#pragma once

#include <curl/curl.h>

namespace mq::ui::detail {

struct CurlLibrary {
    CURLcode (*global_init)(long flags) = nullptr;
    CURL* (*easy_init)() = nullptr;
    void (*easy_cleanup)(CURL*) = nullptr;
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
    CURLcode (*easy_perform)(CURL*) = nullptr;
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
    const char* (*easy_strerror)(CURLcode) = nullptr;
    curl_slist* (*slist_append)(curl_slist*, const char*) = nullptr;
    void (*slist_free_all)(curl_slist*) = nullptr;
};

// The library, loaded and globally initialised once; thread-safe. Throws
// HttpError when it cannot be loaded or lacks an entry point.
const CurlLibrary& curl_library();

}  // namespace mq::ui::detail
