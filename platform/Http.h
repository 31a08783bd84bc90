#pragma once
// Blocking HTTP GET on the main thread, as the score exchange expects.

#include <string>

namespace rz {

struct HttpResult {
    bool ok = false;  // a reply with status 200 arrived
    int status = 0;
    std::string body;
    std::string error;  // why not, when !ok
};

class IHttp {
  public:
    virtual ~IHttp() = default;
    virtual HttpResult Get(const std::string& url) = 0;
};

}  // namespace rz
