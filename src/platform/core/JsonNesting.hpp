#pragma once
#include <string>
#include <string_view>

namespace bc {

// Brackets an asset file may hold open at once: a scene of objects nested kMaxObjectNesting deep
// needs two per level and a few for the fields of the deepest one.
inline constexpr int kMaxObjectNesting = 64;
inline constexpr int kMaxAssetJsonDepth = 2 * kMaxObjectNesting + 32;

// Empty when no more than maxDepth brackets are open at once in text, else why. A cheap scan before
// the text is parsed: nlohmann-json recurses once per level when it destroys a document, so a file
// nested many thousands deep would overflow the stack.
std::string jsonNestingError(std::string_view text, int maxDepth);

}  // namespace bc
