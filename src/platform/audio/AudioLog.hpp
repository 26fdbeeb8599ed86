#pragma once

namespace bc {

// One warning line for the audio layer (printf style).
void audioLog(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace bc
