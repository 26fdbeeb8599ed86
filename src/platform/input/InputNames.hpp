#pragma once
#include <string_view>

namespace bc {

// The names input scripts may use, as the SDL translator writes them: keys in lower case with '_'
// for spaces ("left_shift"), game controller buttons and axes by SDL's names ("a", "dpleft", "leftx").
struct InputNames {
    static bool isKey(std::string_view name);
    static bool isPadButton(std::string_view name);
    static bool isPadAxis(std::string_view name);
};

}  // namespace bc
