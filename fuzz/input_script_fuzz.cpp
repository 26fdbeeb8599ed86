// Fuzz target for the input-script reader: the text is read both whole (the in-memory reader) and
// as a stream (the --input reader). Both must take or refuse the same scripts, the stream must
// play what the whole reader read, and every event must format back to a line that reads the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/Log.hpp"
#include "platform/input/InputScript.hpp"
#include "platform/input/InputScriptFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (bc::setLogToStderr(false), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<bc::ScriptError> errors;
    const bc::InputScript whole = bc::InputScript::parse(text, &errors);
    for (const bc::ScriptedEvent& e : whole.events()) {
        const bc::InputScript back = bc::InputScript::parse(bc::InputScript::formatLine(e) + "\n");
        if (back.events().size() != 1 || !(back.events()[0] == e)) std::abort();
    }
    bc::InputScriptFile stream;
    std::string error;
    const bool taken = stream.openText(text, "fuzz", error);
    // The stream refuses more (over-long lines, too many fingers, a large script out of order),
    // never less.
    if (taken && !errors.empty()) std::abort();
    if (!taken) return 0;
    std::vector<bc::ScriptedEvent> played, frame;
    const int64_t last = whole.lastFrame();
    // Frames past a few thousand are stepped over in jumps, as a long run would ask them.
    for (int64_t f = 0; f <= last; f = f < 4096 ? f + 1 : f + 1 + (last - f) / 2) {
        stream.eventsAt(f, frame);
        played.insert(played.end(), frame.begin(), frame.end());
    }
    std::vector<bc::ScriptedEvent> expected;
    for (int64_t f = 0; f <= last; f = f < 4096 ? f + 1 : f + 1 + (last - f) / 2)
        for (const bc::ScriptedEvent& e : whole.at(f)) expected.push_back(e);
    if (played != expected) std::abort();
    return 0;
}
