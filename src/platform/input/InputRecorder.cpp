#include "platform/input/InputRecorder.hpp"

#include <fstream>

#include "platform/core/Log.hpp"

namespace bc {

bool InputRecorder::save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (f) f << "# frame event args\n" << text();
    if (!f || !f.flush()) {
        logError("input recording " + path + ": cannot be written");
        return false;
    }
    return true;
}

}  // namespace bc
