/*
 * Scans the text once, counting open brackets outside string literals, and returns a message at
 * the first one beyond the limit.
 */
#include "platform/core/JsonNesting.hpp"

namespace bc {

std::string jsonNestingError(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return "nested more than " + std::to_string(maxDepth) + " brackets deep";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

}  // namespace bc
