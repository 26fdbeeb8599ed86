#pragma once
#include <stdexcept>
#include <string>

namespace bc {

// Raised by checked access (an empty reference, an index out of range). The engine catches it around
// every lifecycle call, routine resume and delayed call, so one failing step ends only that step.
class GameFault : public std::runtime_error {
  public:
    explicit GameFault(const std::string& what) : std::runtime_error(what) {}
};

}  // namespace bc
