#include "screens/ScoreCountUp.h"

#include <string>

#include "platform/gui/GuiClasses.h"
#include "shell/Decimal.h"

namespace rz {

bool CountUpStep(TGuiLabel& label, std::int32_t score) {
    // The label only ever holds numbers that the count wrote.
    const std::int64_t shown = ParseDecimal(label.Text).value_or(0);
    if (shown >= score) return true;
    const std::int64_t missing = score - shown;
    const std::int64_t step = missing > 1000 ? 100 : missing > 100 ? 10 : 1;
    label.SetText(std::to_string(shown + step));
    return false;
}

}  // namespace rz
