/*
 * Files standing sprites into grid buckets by position and takes them out again; Remove derives
 * the bucket from the position just as Add did, so an unmoved sprite costs a search of one bucket.
 */
#include "sprites/StandingIndex.h"

#include <algorithm>

namespace rz {

std::vector<TStandingIndex::Entry>& TStandingIndex::BucketAt(const TSprite* sprite) {
    return buckets_[static_cast<std::size_t>(Row(sprite->Y) * kColumns + Column(sprite->X))];
}

void TStandingIndex::Add(TSprite* sprite) {
    BucketAt(sprite).push_back({sprite->X, sprite->Y, sprite});
    // Remove never lowers this, so it is an upper bound for the sprites still held.
    mostRadius_ = std::max(mostRadius_, sprite->CollideRadius);
    ++count_;
}

void TStandingIndex::Remove(TSprite* sprite) {
    auto take = [&](std::vector<Entry>& bucket) {
        const auto it = std::find_if(bucket.begin(), bucket.end(),
                                     [&](const Entry& e) { return e.sprite == sprite; });
        if (it == bucket.end()) return false;
        *it = bucket.back();
        // Order within a bucket is free, so the last entry fills the gap.
        bucket.pop_back();
        --count_;
        return true;
    };
    if (take(BucketAt(sprite))) return;
    // Moved after all: look everywhere rather than keep a stale entry.
    for (auto& bucket : buckets_)
        if (take(bucket)) return;
}

}  // namespace rz
