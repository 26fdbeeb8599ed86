#pragma once

#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiText.hpp"

// A developer's on-screen log in a UI label. With mirrorLog set it also shows the newest lines of
// the debug log (logLines of them) every frame; toggleKey switches that on and off.
class DebugManager : public bc::Component {
  public:
    static inline bc::Ref<DebugManager> instance;

    bc::Ref<bc::UiText> debugText;
    bool mirrorLog = false;
    int logLines = 8;
    std::string toggleKey;

    void onCreated() override;
    void onFrame() override;

    void log(const std::string& text);
    void appendln(const std::string& text);
    void append(const std::string& text);
};
