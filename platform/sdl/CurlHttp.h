#pragma once
// HTTP GET with libcurl, each request on a thread of its own so that the frame loop never
// waits for the network. Only http and https, no redirects, and a reply of at most
// kMaxBody bytes.

#include <cstddef>

#include "platform/Http.h"

namespace rz {

class CurlHttp : public IHttp {
  public:
    // A larger reply is not from the score server: the request fails.
    static constexpr std::size_t kMaxBody = 64 * 1024;

    explicit CurlHttp(long connectTimeoutMs = 5000);
    std::unique_ptr<IHttpRequest> Start(const std::string& url, std::uint32_t timeoutMs) override;

  private:
    long connectTimeoutMs_;
};

}  // namespace rz
