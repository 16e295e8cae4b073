/*
 * Opens libcurl at run time and fills a table of its functions, once for the program. Curl
 * triggers Load on its first call; Load opens the library, has Take look up each function, then
 * runs libcurl's global initialisation. The outcome, good or bad, is kept and handed to every
 * later caller.
 */
#include "net/curl_api.h"

#include <dlfcn.h>

namespace kirrow::net {

namespace {

struct Loaded {
    CurlApi api{};
    bool ok = false;
    std::string why;
};

// Fills `slot` with the function `name` of `library`; false when it has none.
template <typename F>
bool Take(void* library, const char* name, F& slot, std::string& why) {
    // Clears any older error, so that the dlerror() below speaks of this lookup.
    dlerror();
    void* f = dlsym(library, name);
    if (!f) {
        const char* error = dlerror();
        why = error ? error : std::string(name) + ": no such function";
        return false;
    }
    // The cast checks nothing: the name must be that of the function whose type the slot has.
    slot = reinterpret_cast<F>(f);
    return true;
}

Loaded Load() {
    Loaded out;
    const char* name = "libcurl.so.4";
    // Never closed: the library stays for the program's life.
    void* library = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* error = dlerror();
        out.why = error ? error : name;
        return out;
    }
    CurlApi& a = out.api;
    // The chain stops at the first function not found, so `why` names that one.
    const bool all = Take(library, "curl_global_init", a.global_init, out.why) &&
                     Take(library, "curl_easy_init", a.easy_init, out.why) &&
                     Take(library, "curl_easy_setopt", a.easy_setopt, out.why) &&
                     Take(library, "curl_easy_getinfo", a.easy_getinfo, out.why) &&
                     Take(library, "curl_easy_strerror", a.easy_strerror, out.why) &&
                     Take(library, "curl_easy_cleanup", a.easy_cleanup, out.why) &&
                     Take(library, "curl_multi_init", a.multi_init, out.why) &&
                     Take(library, "curl_multi_add_handle", a.multi_add_handle, out.why) &&
                     Take(library, "curl_multi_remove_handle", a.multi_remove_handle, out.why) &&
                     Take(library, "curl_multi_perform", a.multi_perform, out.why) &&
                     Take(library, "curl_multi_poll", a.multi_poll, out.why) &&
                     Take(library, "curl_multi_wakeup", a.multi_wakeup, out.why) &&
                     Take(library, "curl_multi_info_read", a.multi_info_read, out.why) &&
                     Take(library, "curl_multi_cleanup", a.multi_cleanup, out.why) &&
                     Take(library, "curl_slist_append", a.slist_append, out.why) &&
                     Take(library, "curl_slist_free_all", a.slist_free_all, out.why);
    if (!all) return out;
    // Has to succeed before a caller gets the table, since the other calls rely on it.
    if (const CURLcode code = a.global_init(CURL_GLOBAL_DEFAULT); code != CURLE_OK) {
        out.why = std::string(name) + ": " + a.easy_strerror(code);
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace

const CurlApi* Curl(std::string& why) {
    // The language runs this initialisation once, and other threads wait for it. A failure is kept
    // too: later calls get null and the same reason, with no new attempt.
    static const Loaded loaded = Load();
    if (!loaded.ok) {
        why = loaded.why;
        return nullptr;
    }
    return &loaded.api;
}

}  // namespace kirrow::net
