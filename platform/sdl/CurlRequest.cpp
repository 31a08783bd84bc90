/*
 * Runs one HTTP transfer on a worker thread and hands its result to a polling caller. The
 * constructor sets up the handles and starts Run, which drives the transfer while Collect gathers
 * the body; Outcome then turns curl's code and the HTTP status into a result. Every ending, set-up
 * failures included, goes through Finish, which publishes the result for Poll. Destroying the
 * object cancels the transfer and waits for the thread.
 */
#include "platform/sdl/CurlRequest.h"

#include <system_error>
#include <utility>

namespace rz {

CurlRequest::CurlRequest(const std::string& url, long connectTimeoutMs, long totalTimeoutMs,
                         std::size_t maxBody)
    : maxBody_(maxBody) {
    multi_ = curl_multi_init();
    easy_ = curl_easy_init();
    if (!multi_ || !easy_) {
        Finish(HttpResult{false, 0, {}, "cannot start an HTTP request"});
        return;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy_, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which do not suit a transfer off the main
    // thread.
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy_, CURLOPT_CONNECTTIMEOUT_MS, connectTimeoutMs);
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, totalTimeoutMs);
    // Stops a reply whose announced size is too large; Collect catches those that announce none.
    curl_easy_setopt(easy_, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxBody));
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, message_);
#if LIBCURL_VERSION_NUM >= 0x075700
    // A cancelled request does not wait for a name look-up that hangs.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
#endif
    if (curl_multi_add_handle(multi_, easy_) != CURLM_OK) {
        Finish(HttpResult{false, 0, {}, "cannot start an HTTP request"});
        return;
    }
    try {
        // Started last, since the worker uses the handles and options set above.
        worker_ = std::thread([this] { Run(); });
    } catch (const std::system_error&) {
        Finish(HttpResult{false, 0, {}, "cannot start an HTTP request"});
    }
}

CurlRequest::~CurlRequest() {
    cancel_ = true;
    if (worker_.joinable()) {
        // Ends a wait in curl_multi_poll at once, instead of after up to a second.
        curl_multi_wakeup(multi_);
        worker_.join();
    }
    // The handles are released only after the join, when Run can no longer be using them; the easy
    // handle leaves the multi handle before either is freed.
    if (multi_ && easy_) curl_multi_remove_handle(multi_, easy_);
    if (easy_) curl_easy_cleanup(easy_);
    if (multi_) curl_multi_cleanup(multi_);
}

std::optional<HttpResult> CurlRequest::Poll() {
    // Pairs with the release store in Finish: once done_ reads true, result_ is completely
    // written.
    if (!done_.load(std::memory_order_acquire)) return std::nullopt;
    return result_;
}

std::size_t CurlRequest::Collect(char* data, std::size_t size, std::size_t count, void* user) {
    auto* self = static_cast<CurlRequest*>(user);
    const std::size_t n = size * count;
    if (self->body_.size() + n > self->maxBody_) {
        // curl will report only a write error, so the flag lets Outcome name the real cause.
        self->tooLarge_ = true;
        return 0;  // aborts the transfer
    }
    self->body_.append(data, n);
    return n;
}

void CurlRequest::Run() {
    CURLMcode mc = CURLM_OK;
    int running = 1;
    while (!cancel_) {
        mc = curl_multi_perform(multi_, &running);
        if (mc != CURLM_OK || running == 0) break;
        // Woken early by the transfer, curl's own timers or a cancel.
        mc = curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        if (mc != CURLM_OK) break;
    }
    if (cancel_) {
        Finish(HttpResult{false, 0, {}, "cancelled"});
        return;
    }
    if (mc != CURLM_OK) {
        Finish(HttpResult{false, 0, {}, curl_multi_strerror(mc)});
        return;
    }
    // Stands as the result if curl leaves no completion message for this handle.
    CURLcode rc = CURLE_RECV_ERROR;
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(multi_, &left))
        if (m->msg == CURLMSG_DONE && m->easy_handle == easy_) rc = m->data.result;
    Finish(Outcome(rc));
}

HttpResult CurlRequest::Outcome(CURLcode rc) {
    HttpResult result;
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    result.status = static_cast<int>(status);
    // Checked first, as the abort from Collect also makes rc an error.
    if (tooLarge_ || rc == CURLE_FILESIZE_EXCEEDED) {
        result.error = "the reply is larger than " + std::to_string(maxBody_ / 1024) + " KiB";
    } else if (rc != CURLE_OK) {
        // curl's detailed message is preferred; the general text for the code serves when the
        // buffer is empty.
        result.error = message_[0] ? message_ : curl_easy_strerror(rc);
    } else if (status != 200) {
        result.error = "the server answered " + std::to_string(status);
    } else {
        result.ok = true;
        result.body = std::move(body_);
    }
    return result;
}

void CurlRequest::Finish(HttpResult result) {
    // The result must be stored before the flag, or Poll could copy it half-written.
    result_ = std::move(result);
    done_.store(true, std::memory_order_release);
}

}  // namespace rz
