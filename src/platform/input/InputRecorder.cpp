/*
 * Saves the recording under a '#' header that the script parser skips, flushing before reporting
 * success.
 */
#include "platform/input/InputRecorder.hpp"

#include <fstream>

namespace bc {

bool InputRecorder::save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << "# frame event args\n" << text();
    return f && f.flush();
}

}  // namespace bc
