#pragma once
// The kind tags of the six enemy soldiers, which every blast looks for.

#include <string>

namespace rz {

inline bool IsSoldierName(const std::string& name) {
    return name == "nemec" || name == "nemec_3" || name == "nemec_4" || name == "nemec_5" ||
           name == "nemec_6" || name == "nemec_7";
}

}  // namespace rz
