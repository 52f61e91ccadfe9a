/*
 * Fills a table of libcurl function pointers once per process and hands out a reference to it. One
 * load() copies the addresses of linked functions, the other opens the shared library and looks
 * each name up. curl_library() runs load() and then libcurl's global initialisation under a
 * once_flag, and turns a failure of either into HttpError.
 */
#include "ui/update/curl_library.h"

#include <mutex>
#include <optional>
#include <string>

#include "ui/update/http_client.h"

#if !defined(_WIN32) && !defined(__APPLE__)
#include <dlfcn.h>
#endif

namespace mq::ui::detail {

namespace {

#if defined(_WIN32) || defined(__APPLE__)

// The Windows and macOS builds link libcurl; its entry points are the library's own.
std::optional<CurlLibrary> load(std::string&) {
    CurlLibrary lib;
    lib.global_init = curl_global_init;
    lib.easy_init = curl_easy_init;
    lib.easy_cleanup = curl_easy_cleanup;
    lib.easy_setopt = curl_easy_setopt;
    lib.easy_perform = curl_easy_perform;
    lib.easy_getinfo = curl_easy_getinfo;
    lib.easy_strerror = curl_easy_strerror;
    lib.slist_append = curl_slist_append;
    lib.slist_free_all = curl_slist_free_all;
    return lib;
}

#else

// F is deduced from the table field, so the cast always matches the field's type. Nothing checks
// that type against the symbol itself.
template <class F>
bool resolve(void* handle, const char* name, F& out) {
    void* sym = dlsym(handle, name);
    if (!sym) return false;
    out = reinterpret_cast<F>(sym);
    return true;
}

std::optional<CurlLibrary> load(std::string& why) {
    // The soname of libcurl 7 and 8 alike; the handle stays open for the
    // life of the process.
    void* handle = dlopen("libcurl.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* err = dlerror();
        why = err ? err : "libcurl.so.4 cannot be loaded";
        return std::nullopt;
    }
    CurlLibrary lib;
    // The chain stops at the first missing name. A partly filled table is never returned.
    const bool all = resolve(handle, "curl_global_init", lib.global_init) &&
                     resolve(handle, "curl_easy_init", lib.easy_init) &&
                     resolve(handle, "curl_easy_cleanup", lib.easy_cleanup) &&
                     resolve(handle, "curl_easy_setopt", lib.easy_setopt) &&
                     resolve(handle, "curl_easy_perform", lib.easy_perform) &&
                     resolve(handle, "curl_easy_getinfo", lib.easy_getinfo) &&
                     resolve(handle, "curl_easy_strerror", lib.easy_strerror) &&
                     resolve(handle, "curl_slist_append", lib.slist_append) &&
                     resolve(handle, "curl_slist_free_all", lib.slist_free_all);
    if (!all) {
        why = "libcurl lacks an entry point the client needs";
        return std::nullopt;
    }
    return lib;
}

#endif

}  // namespace

const CurlLibrary& curl_library() {
    static std::once_flag once;
    static std::optional<CurlLibrary> lib;
    static std::string why;
    std::call_once(once, [] {
        // load() reports failure through its result, so call_once completes even then: the load is
        // not retried, and later calls throw the same reason.
        lib = load(why);
        if (lib && lib->global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
            why = "libcurl cannot start";
            // Dropping the table makes a failed initialisation look like a failed load to the
            // check below.
            lib.reset();
        }
    });
    // Both lib and why are written only inside call_once, so reading them here needs no lock.
    if (!lib) throw HttpError("Cannot start the HTTP client: " + why);
    return *lib;
}

}  // namespace mq::ui::detail
