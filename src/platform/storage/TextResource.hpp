#pragma once
#include <string>
#include <string_view>

namespace bc {

// Text packed with the game, by name, from assets/texts/ ("intro" finds intro or intro.txt).
class TextResource {
  public:
    // The whole text; a missing or unsafe name gives the empty text and one log line.
    static std::string load(std::string_view name);
    static void setFolderForTesting(const std::string& folder);
};

}  // namespace bc
