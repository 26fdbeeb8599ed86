#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace bc {

struct JsonLimits {
    size_t maxBytes = 1u << 20;
    // Brackets open at once; nlohmann-json recurses per level when it writes or destroys a
    // document, so a hostile file nested 100,000 deep would overflow the stack.
    int maxDepth = 64;
};

// Unreadable: the file is there but could not be read (no permission, I/O error, not a regular
// file); unlike a damaged one it may be whole, so it must not be replaced.
enum class JsonFileStatus { Ok, Missing, Damaged, Unreadable };

// JSON helpers over nlohmann-json. Input is checked for size and nesting with a cheap scan before
// it is parsed whole; nothing here throws.
class JsonIO {
  public:
    // Empty when the text is within the limits, else the reason.
    static std::string checkShape(std::string_view text, const JsonLimits& limits = {});

    // Parses text into out (json or ordered_json). On failure out is null and error says why.
    template <class J>
    static bool parse(std::string_view text, J& out, std::string* error = nullptr,
                      const JsonLimits& limits = {}) {
        out = J();
        std::string why = checkShape(text, limits);
        if (why.empty()) {
            try {
                out = J::parse(text.begin(), text.end());
                return true;
            } catch (const std::exception& e) {
                why = e.what();
                out = J();
            }
        }
        if (error) *error = why;
        return false;
    }

    // Reads and parses a file; Damaged covers oversize, too deep and malformed text.
    static JsonFileStatus readFile(const std::string& path, nlohmann::ordered_json& out,
                                   std::string* error = nullptr, const JsonLimits& limits = {});

    // Compact text, keys in the document's order; invalid UTF-8 in strings is replaced, not thrown.
    static std::string dump(const nlohmann::ordered_json& j);
    static std::string dump(const nlohmann::json& j);

    // The double whose shortest text is the float's shortest text, so 0.1f is written as 0.1 and
    // reads back as exactly 0.1f.
    static double floatValue(float f);
};

}  // namespace bc
