#pragma once
// HTTP GET beside the frame loop: a request is started, then polled once a tick until it has
// ended; neither ever makes the caller wait for the network.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace rz {

struct HttpResult {
    bool ok = false;  // a reply with status 200 arrived
    int status = 0;
    std::string body;
    std::string error;  // why not, when !ok
};

// One GET under way. Dropping it cancels it.
class IHttpRequest {
  public:
    virtual ~IHttpRequest() = default;
    // How the request ended, a failure included; nothing while it is still running.
    virtual std::optional<HttpResult> Poll() = 0;
};

class IHttp {
  public:
    virtual ~IHttp() = default;
    // Starts a GET of url that fails when it has not ended within timeoutMs, the connection
    // included. Never null: a request that cannot start ends at once with its error.
    virtual std::unique_ptr<IHttpRequest> Start(const std::string& url,
                                                std::uint32_t timeoutMs) = 0;
};

}  // namespace rz
