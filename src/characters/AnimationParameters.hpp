#pragma once

#include <cstdint>

namespace Fernkit {

// The character state machine's bool parameters; each is named after its enumerator.
class AnimationParameters {
  public:
    enum ParametersName : int32_t { RUN = 0, JUMP = 1, GROUNDED = 2, RUNTURN = 3, FALL = 4 };

    static const char* name(ParametersName p) {
        static const char* const names[] = {"RUN", "JUMP", "GROUNDED", "RUNTURN", "FALL"};
        return names[p];
    }
};

}  // namespace Fernkit
