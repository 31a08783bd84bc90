#pragma once
// One GET through libcurl on a worker thread of its own. The worker drives a curl multi
// handle and sleeps in its poll; dropping the request wakes it, and the destructor waits
// for it to leave before anything it uses is freed.

#include <curl/curl.h>

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

#include "platform/Http.h"

namespace rz {

class CurlRequest : public IHttpRequest {
  public:
    CurlRequest(const std::string& url, long connectTimeoutMs, long totalTimeoutMs,
                std::size_t maxBody);
    ~CurlRequest() override;
    CurlRequest(const CurlRequest&) = delete;
    CurlRequest& operator=(const CurlRequest&) = delete;
    std::optional<HttpResult> Poll() override;

  private:
    static std::size_t Collect(char* data, std::size_t size, std::size_t count, void* user);
    void Run();
    HttpResult Outcome(CURLcode rc);
    void Finish(HttpResult result);

    CURLM* multi_ = nullptr;
    CURL* easy_ = nullptr;
    // The worker's own until done_ is set.
    std::size_t maxBody_;
    std::string body_;
    bool tooLarge_ = false;
    char message_[CURL_ERROR_SIZE] = {};
    HttpResult result_;  // written once, before done_
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    std::thread worker_;
};

}  // namespace rz
