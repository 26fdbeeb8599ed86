/*
 * Converts hex colour text to floats, checking every digit first because strtoul alone would
 * accept signs, spaces and a 0x prefix.
 */
#include "platform/core/Color.hpp"

#include <cstdlib>
#include <cstring>

namespace bc {

Color Color::fromHex(const char* hex) {
    if (!hex || hex[0] != '#') return {1, 0, 1, 1};
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return {1, 0, 1, 1};
    for (size_t i = 1; i <= n; ++i) {
        char c = hex[i];
        bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!ok) return {1, 0, 1, 1};
    }
    unsigned long v = std::strtoul(hex + 1, nullptr, 16);
    // Six digits get full alpha: "#ff8000" becomes ff8000ff.
    if (n == 6) v = (v << 8) | 0xff;
    return {float((v >> 24) & 0xff) / 255.f, float((v >> 16) & 0xff) / 255.f, float((v >> 8) & 0xff) / 255.f,
            float(v & 0xff) / 255.f};
}

}  // namespace bc
