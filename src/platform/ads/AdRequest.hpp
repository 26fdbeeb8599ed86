#pragma once
#include <string>

namespace bc {

// A plain ad request: the game asks for no targeting.
struct AdRequest {};

// What the SDK reports with an earned reward (the game does not read it).
struct AdReward {
    std::string type;
    double amount = 0;
};

enum class AdSize { Banner };
enum class AdPosition { Top, Bottom };

}  // namespace bc
