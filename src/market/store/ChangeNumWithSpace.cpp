/*
 * Puts the missing leading digits inside the colour tag: 42 at width 5 becomes a tagged 000, then
 * 42.
 */
#include "market/store/ChangeNumWithSpace.hpp"

std::string ChangeNumWithSpace::Change(const std::string& str, int characterNum) {
    const std::string open = "<color='#6D0E00'>";
    if (int(str.size()) >= characterNum) return open + str;
    return open + std::string(size_t(characterNum - int(str.size())), '0') + "</color>" + str;
}
