/*
 * Reads JSON files into documents and turns documents back into compact text, applying the limits
 * before the parser runs. A file passes through Files::read, which enforces the byte limit, then
 * through parse, which calls checkShape first. Failures come back as a status with an optional
 * reason.
 */
#include "platform/storage/JsonIO.hpp"

#include <charconv>
#include <cstdlib>
#include <system_error>

#include "platform/core/JsonNesting.hpp"
#include "platform/storage/Files.hpp"

namespace bc {

std::string JsonIO::checkShape(std::string_view text, const JsonLimits& limits) {
    if (text.size() > limits.maxBytes)
        return "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
               std::to_string(limits.maxBytes);
    // The same bracket scan as scene data: a document too deep never reaches the parser.
    if (!jsonNestingError(text, limits.maxDepth).empty())
        return "document nested deeper than " + std::to_string(limits.maxDepth) + " levels";
    return {};
}

JsonFileStatus JsonIO::readFile(const std::string& path, nlohmann::ordered_json& out, std::string* error,
                                const JsonLimits& limits) {
    // Cleared first so that out is also null on the returns that never reach parse. Missing leaves
    // error untouched.
    out = nullptr;
    std::string text;
    std::string why;
    switch (Files::read(path, text, limits.maxBytes, &why)) {
        case ReadStatus::Missing:
            return JsonFileStatus::Missing;
        case ReadStatus::TooLarge:
            if (error) *error = "file " + why;
            return JsonFileStatus::Damaged;
        case ReadStatus::Error:
            if (error) *error = "file " + why;
            return JsonFileStatus::Unreadable;
        case ReadStatus::Ok:
            break;
    }
    return parse(text, out, error, limits) ? JsonFileStatus::Ok : JsonFileStatus::Damaged;
}

std::string JsonIO::dump(const nlohmann::ordered_json& j) {
    return j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::string JsonIO::dump(const nlohmann::json& j) {
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Widening 0.1f directly would give about 0.10000000149; going through its shortest text "0.1"
// gives the double 0.1.
double JsonIO::floatValue(float f) {
    char buf[64];
    // One byte is held back because to_chars writes no terminator and strtod needs one.
    auto res = std::to_chars(buf, buf + sizeof buf - 1, f);
    if (res.ec != std::errc()) return double(f);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

}  // namespace bc
