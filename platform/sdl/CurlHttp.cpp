/*
 * Gives each GET a CurlRequest of its own, with libcurl's global set-up done once per process.
 */
#include "platform/sdl/CurlHttp.h"

#include <curl/curl.h>

#include <algorithm>
#include <mutex>

#include "platform/sdl/CurlRequest.h"

namespace rz {

CurlHttp::CurlHttp(long connectTimeoutMs) : connectTimeoutMs_(connectTimeoutMs) {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::unique_ptr<IHttpRequest> CurlHttp::Start(const std::string& url, std::uint32_t timeoutMs) {
    // libcurl takes a total timeout of 0 as no limit, so 0 becomes 1 ms.
    const long total = static_cast<long>(std::max<std::uint32_t>(1, timeoutMs));
    return std::make_unique<CurlRequest>(url, std::min(connectTimeoutMs_, total), total, kMaxBody);
}

}  // namespace rz
