/*
 * Writes to one label in two ways: other code calls log, appendln or append, or onFrame copies in
 * the tail of the debug log. While mirroring is on, the copy replaces the whole label each frame,
 * so directly written text does not last.
 */
#include "menus/debug/DebugManager.hpp"

#include <algorithm>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/input/Input.hpp"

BC_COMPONENT(DebugManager) {
    t.field("debugText", &DebugManager::debugText)
        .field("mirrorLog", &DebugManager::mirrorLog)
        .field("logLines", &DebugManager::logLines)
        .field("toggleKey", &DebugManager::toggleKey);
}

void DebugManager::onCreated() {
    instance = this;
}

void DebugManager::onFrame() {
    // An empty toggleKey leaves the switch without a key.
    if (!toggleKey.empty() && bc::Input::getKeyDown(toggleKey)) {
        mirrorLog = !mirrorLog;
        if (!mirrorLog && debugText) debugText->setText("");
    }
    if (!mirrorLog || !debugText) return;
    const std::vector<std::string> lines = bc::recentLogLines();
    const size_t n = logLines > 0 ? std::min(lines.size(), size_t(logLines)) : 0;
    std::string text;
    // Starts n lines before the end: with 20 lines and logLines 8, it shows 12 to 19. A logLines
    // of zero or less gives an empty label.
    for (size_t i = lines.size() - n; i < lines.size(); ++i) {
        if (!text.empty()) text += '\n';
        text += lines[i];
    }
    debugText->setText(text);
}

void DebugManager::log(const std::string& text) {
    if (debugText) debugText->setText(text);
}

// Adds the text as it is, without a line break; append is the one that starts a new line.
void DebugManager::appendln(const std::string& text) {
    if (debugText) debugText->text += text;
}

void DebugManager::append(const std::string& text) {
    if (!debugText) return;
    std::string s;
    s.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash followed by the letter n becomes a real line break; a lone backslash at the
        // end is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            s += '\n';
            ++i;
        } else {
            s += text[i];
        }
    }
    debugText->text += "\n" + s;
}
