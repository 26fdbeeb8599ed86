/*
 * Turns the JSON text of a sheet into images, one pixel per character. The palette is read first
 * into a table by character code, then each sprite's rows are checked as a whole before any pixel
 * is painted through that table. A fault in the document's outline gives an empty result, while a
 * fault in one palette entry or sprite costs only that entry or sprite. Types are tested before
 * values are fetched, because the JSON library throws on a mismatch.
 */
#include "platform/render/SpriteSheet.hpp"

#include <array>
#include <nlohmann/json.hpp>

#include "platform/core/Color.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/DrawList.hpp"

namespace bc {

namespace {

constexpr uint32_t kMagenta = rgba8(255, 0, 255);
constexpr size_t kMaxSide = 1024;

// Accepts "transparent", "#" with 6 hex digits or "#" with 8; "#fff" is refused for its length. On
// failure out keeps its value.
bool parseColour(const std::string& text, uint32_t& out) {
    if (text == "transparent") {
        out = 0;
        return true;
    }
    bool hexOk = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                 text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!hexOk) return false;
    out = packColor(Color::fromHex(text.c_str()));
    return true;
}

}  // namespace

std::vector<SpriteImage> SpriteSheet::parse(const std::string& text, const std::string& source) {
    std::vector<SpriteImage> out;
    // The false turns parse exceptions off; malformed text comes back as a discarded value
    // instead.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        logError("sprites: " + source + " is not a JSON object");
        return out;
    }
    // By character code: the lookup runs once per pixel of every sprite at start.
    std::array<uint32_t, 256> palette{};
    // A separate flag is needed because 0 is a real colour here, the transparent one, and cannot
    // also mean "not defined".
    std::array<bool, 256> inPalette{};
    if (doc.contains("palette") && doc["palette"].is_object()) {
        for (auto& [key, value] : doc["palette"].items()) {
            uint32_t c = 0;
            // size() counts bytes, so a character outside ASCII, two or more bytes in UTF-8, is
            // refused as a key.
            if (key.size() != 1 || !value.is_string() || !parseColour(value.get<std::string>(), c)) {
                logError("sprites: " + source + ": palette entry \"" + key +
                         "\" is not one character to a colour");
                continue;
            }
            palette[static_cast<unsigned char>(key[0])] = c;
            inPalette[static_cast<unsigned char>(key[0])] = true;
        }
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) {
        logError("sprites: " + source + " has no \"sprites\" object");
        return out;
    }
    // The library keeps object keys sorted, so sprites come out in name order, not in the order
    // they were written.
    for (auto& [name, def] : doc["sprites"].items()) {
        std::string where = source + ": sprite \"" + name + "\"";
        if (!def.is_object() || !def.contains("rows") || !def["rows"].is_array() || def["rows"].empty()) {
            logError("sprites: " + where + " has no rows");
            continue;
        }
        const auto& rows = def["rows"];
        // The first row sets the width for all others. If it is not a string the width becomes 0,
        // which fails the check below.
        size_t w = rows[0].is_string() ? rows[0].get_ref<const std::string&>().size() : 0;
        bool ok = w > 0 && w <= kMaxSide && rows.size() <= kMaxSide;
        for (const auto& r : rows) ok = ok && r.is_string() && r.get_ref<const std::string&>().size() == w;
        if (!ok) {
            logError("sprites: " + where + ": rows must be strings of one length (1.." +
                     std::to_string(kMaxSide) + ")");
            continue;
        }
        SpriteImage s;
        s.name = name;
        s.image = Image(int(w), int(rows.size()));
        bool warned = false;
        for (size_t y = 0; y < rows.size(); ++y) {
            const std::string& row = rows[y].get_ref<const std::string&>();
            for (size_t x = 0; x < w; ++x) {
                // Plain char may be signed, and a byte above 127 would then become a negative
                // index.
                auto code = static_cast<unsigned char>(row[x]);
                if (!inPalette[code]) {
                    if (!warned)
                        logWarn("sprites: " + where + ": character '" + row[x] + "' is not in the palette");
                    warned = true;
                    s.image.setPixel(int(x), int(y), kMagenta);
                } else {
                    s.image.setPixel(int(x), int(y), palette[code]);
                }
            }
        }
        if (def.contains("pivot")) {
            const auto& p = def["pivot"];
            if (p.is_array() && p.size() == 2 && p[0].is_number() && p[1].is_number())
                s.pivot = {p[0].get<float>(), p[1].get<float>()};
            else
                logWarn("sprites: " + where + ": pivot must be [x, y]; using the centre");
        }
        out.push_back(std::move(s));
    }
    return out;
}

}  // namespace bc
