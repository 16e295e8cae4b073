// libcurl, loaded on the first transfer rather than linked: a program that
// fetches nothing never maps it and the thirty libraries it pulls in. The
// curl headers still give the types and constants; the functions come from
// this table.
#pragma once

#include <curl/curl.h>

#include <string>

namespace kirrow::net {

struct CurlApi {
    decltype(&curl_global_init) global_init;
    decltype(&curl_easy_init) easy_init;
    decltype(&curl_easy_setopt) easy_setopt;
    decltype(&curl_easy_getinfo) easy_getinfo;
    decltype(&curl_easy_strerror) easy_strerror;
    decltype(&curl_easy_cleanup) easy_cleanup;
    decltype(&curl_multi_init) multi_init;
    decltype(&curl_multi_add_handle) multi_add_handle;
    decltype(&curl_multi_remove_handle) multi_remove_handle;
    decltype(&curl_multi_perform) multi_perform;
    decltype(&curl_multi_poll) multi_poll;
    decltype(&curl_multi_wakeup) multi_wakeup;
    decltype(&curl_multi_info_read) multi_info_read;
    decltype(&curl_multi_cleanup) multi_cleanup;
    decltype(&curl_slist_append) slist_append;
    decltype(&curl_slist_free_all) slist_free_all;
};

// The library "libcurl.so.4" (found as the dynamic loader finds libraries),
// loaded and initialised once for the whole program, from any thread. Null
// when it cannot be loaded or lacks a function; `why` then says what the
// loader said.
const CurlApi* Curl(std::string& why);

}  // namespace kirrow::net
