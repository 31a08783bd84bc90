#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "sprites/DepthWalk.h"
#include "tests/sprites/SpriteTestKit.h"

namespace rz {
namespace {

using testing::Order;
using testing::SpriteLog;
using testing::TProbe;

// Two engines built alike; in one the sprite walks the whole list and sets its Z at each
// candidate it meets, in the other the candidates are handed to the depth walk. Many random
// lists, some with more candidates than the walk keeps at hand, must end in the same order.
TEST(DepthWalk, EndsAsTheWalkOverTheWholeListDoes) {
    std::mt19937 random(3);
    const auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    for (int trial = 0; trial < 2000; ++trial) {
        SpriteLog log;
        TSpriteEngine walked, stepped;
        const int count = 1 + pick(40);
        std::vector<int> zs;
        for (int i = 0; i < count; ++i) zs.push_back(pick(6));
        for (int i = 0; i < count; ++i) {
            new TProbe(&walked, &log, std::to_string(i), zs[static_cast<std::size_t>(i)]);
            new TProbe(&stepped, &log, std::to_string(i), zs[static_cast<std::size_t>(i)]);
        }
        const auto self = static_cast<std::int32_t>(pick(count));
        // Candidates by their index in the list, with the Z each would give.
        const int share = 1 + pick(4);
        std::map<std::string, std::int32_t> candidates;
        for (std::int32_t i = 0; i < count; ++i)
            if (i != self && pick(4) < share)
                candidates[static_cast<TProbe*>(walked.GetItem(i))->Id()] = pick(7);

        TSprite* mover = walked.GetItem(self);
        const std::int32_t n = walked.GetCount();
        for (std::int32_t i = 0; i < n; ++i) {
            const auto it = candidates.find(static_cast<TProbe*>(walked.GetItem(i))->Id());
            if (it != candidates.end()) mover->SetZ(it->second);
        }

        // Met in any order: the walk puts them in list order itself.
        std::vector<TSprite*> met;
        for (std::int32_t i = 0; i < n; ++i)
            if (candidates.count(static_cast<TProbe*>(stepped.GetItem(i))->Id()))
                met.push_back(stepped.GetItem(i));
        std::shuffle(met.begin(), met.end(), random);
        TDepthWalk walk(*stepped.GetItem(self));
        for (TSprite* p : met) walk.Meet(p, candidates[static_cast<TProbe*>(p)->Id()]);
        walk.Finish();

        ASSERT_EQ(Order(stepped), Order(walked)) << "trial " << trial;
        for (std::int32_t i = 0; i < n; ++i) {
            ASSERT_EQ(stepped.GetItem(i)->Z, walked.GetItem(i)->Z) << "trial " << trial;
            ASSERT_EQ(stepped.IndexOf(stepped.GetItem(i)), i);
        }
    }
}

}  // namespace
}  // namespace rz
