#pragma once
// Work done on worker threads and taken in order on the calling one: the start-up decodes
// pictures side by side while the main thread makes their textures in load order.

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace rz {

// Runs make(i) for i in 0 .. count - 1 on a few threads, at most `ahead` items ahead of the
// taker, and hands each result to take(i, result) on the calling thread in the order of i.
// Stops at the first take that returns false (its return value); make must be safe to run
// on several threads at once.
template <typename Result, typename Make, typename Take>
bool InOrder(std::size_t count, Make make, Take take, std::size_t ahead = 8) {
    if (count == 0) return true;
    const std::size_t threads =
        std::min<std::size_t>({count, 4, std::max(1u, std::thread::hardware_concurrency())});
    std::vector<std::optional<Result>> results(count);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t next = 0, taken = 0;
    bool stop = false;
    auto work = [&] {
        std::unique_lock<std::mutex> lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stop || next >= count || next < taken + ahead; });
            if (stop || next >= count) return;
            const std::size_t i = next++;
            lock.unlock();
            Result r = make(i);
            lock.lock();
            results[i].emplace(std::move(r));
            changed.notify_all();
        }
    };
    std::vector<std::thread> workers;
    for (std::size_t t = 0; t < threads; ++t) workers.emplace_back(work);
    bool ok = true;
    for (std::size_t i = 0; i < count && ok; ++i) {
        std::optional<Result> r;
        {
            std::unique_lock<std::mutex> lock(mutex);
            changed.wait(lock, [&] { return results[i].has_value(); });
            r = std::move(results[i]);
            results[i].reset();
            taken = i + 1;
            changed.notify_all();
        }
        ok = take(i, *r);
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        stop = true;
        changed.notify_all();
    }
    for (std::thread& t : workers) t.join();
    return ok;
}

}  // namespace rz
