/*
 * Formats into a fixed stack buffer, cutting text beyond 511 characters, and logs it as a warning.
 */
#include "platform/audio/AudioLog.hpp"

#include <cstdarg>
#include <cstdio>

#include "platform/core/Log.hpp"

namespace bc {

void audioLog(const char* fmt, ...) {
    char buf[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    logWarn(buf);
}

}  // namespace bc
