#pragma once
#include <string>

// Pads a number's text to characterNum characters with zeros in a dark red colour tag.
class ChangeNumWithSpace {
  public:
    static std::string Change(const std::string& str, int characterNum);
};
