#pragma once
// A random source that returns queued values and checks the range each was asked for.

#include <algorithm>
#include <deque>
#include <stdexcept>
#include <string>

#include "platform/Random.h"

namespace rz {

class ScriptedRandom : public IRandom {
  public:
    // Queue a value that the next Random(n) call returns; when n is given, that call must
    // ask for exactly that range.
    void Push(std::int32_t value, std::int32_t expectN = -1) { queue_.push_back({value, expectN}); }
    // With no queued value: throw (strict) or return this fallback.
    void SetFallback(std::int32_t value) {
        strict_ = false;
        fallback_ = value;
    }
    std::int32_t Random(std::int32_t n) override {
        ++calls;
        if (queue_.empty()) {
            if (strict_) throw std::logic_error("unscripted Random(" + std::to_string(n) + ")");
            return n > 0 ? std::min(fallback_, n - 1) : 0;
        }
        Entry e = queue_.front();
        queue_.pop_front();
        if (e.expectN >= 0 && e.expectN != n)
            throw std::logic_error("Random(" + std::to_string(n) + ") asked, script expected " +
                                   std::to_string(e.expectN));
        if (n > 0 && (e.value < 0 || e.value >= n))
            throw std::logic_error("scripted value " + std::to_string(e.value) +
                                   " outside Random(" + std::to_string(n) + ")");
        return e.value;
    }
    float RandomFloat() override { return 0.5f; }
    void Seed(std::uint64_t) override { ++seeds; }
    std::size_t Pending() const { return queue_.size(); }

    int calls = 0;
    int seeds = 0;

  private:
    struct Entry {
        std::int32_t value;
        std::int32_t expectN;
    };
    std::deque<Entry> queue_;
    bool strict_ = true;
    std::int32_t fallback_ = 0;
};

}  // namespace rz
