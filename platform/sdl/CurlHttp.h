#pragma once
// HTTP GET with libcurl, blocking, with connect and total time-outs.

#include "platform/Http.h"

namespace rz {

class CurlHttp : public IHttp {
  public:
    explicit CurlHttp(long connectTimeoutMs = 5000, long totalTimeoutMs = 15000);
    HttpResult Get(const std::string& url) override;

  private:
    long connectTimeoutMs_, totalTimeoutMs_;
};

}  // namespace rz
