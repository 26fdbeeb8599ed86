#pragma once

#include <deque>
#include <string>
#include <vector>

// Lines of a text resource packed with the game, spaces made no-break so a label never wraps
// inside a line. A missing resource gives no lines.
class Resources_LoadText {
  public:
    static inline const std::string no_breaking_space = "\u00A0";

    static std::vector<std::string> LoadText_List_CN(const std::string& name);
    static std::deque<std::string> LoadText_Queue_CN(const std::string& name);
    // The same split of a text already at hand.
    static std::vector<std::string> split(const std::string& text);
};
