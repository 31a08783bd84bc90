// The running score, kept in the game's encoded text form.

#include <string>

#include "shell/Decimal.h"
#include "shell/Form1.h"
#include "shell/TextEncoder.h"

namespace rz {

void TForm1::SetScore(std::int32_t score) {
    ScoreCode = EncodeText(FillPercent(std::to_string(score), 10));
}

std::int32_t TForm1::GetScore() const {
    // A code that does not hold a number reads as no score rather than ending the game.
    return ParseDecimal(StripPercent(DecodeText(ScoreCode))).value_or(0);
}

}  // namespace rz
