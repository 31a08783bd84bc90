#pragma once
// The count-up of a score in a label, shared by the stage-complete and final-score screens.

#include <cstdint>

namespace rz {

class TGuiLabel;

// One step of the count: the label's number moves towards the score by 100 while more than
// 1000 short, by 10 while more than 100 short, else by 1. True (and nothing written) when
// the label has already reached the score.
bool CountUpStep(TGuiLabel& label, std::int32_t score);

}  // namespace rz
