/*
 * Turns a bot's key and pointer wishes into input events, each pushed to the world's input and
 * recorded under the frame number last given to beginFrame.
 */
#include "support/bots/Hands.hpp"

#include <algorithm>

#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"

namespace bots {

void Hands::send(const bc::InputEvent& e) {
    m_world.service<bc::Input>().push(e);
    m_recorder.record(m_frame, e);
}

void Hands::beginFrame(int64_t frame) {
    // Set before the releases below, so they are recorded on the new frame: a tap on frame 10 goes
    // up on 11.
    m_frame = frame;
    for (const std::string& k : m_tapped) send(bc::InputEvent::keyUp(k));
    m_tapped.clear();
    if (m_mouseDown) send(bc::InputEvent::mouseUp(0, m_mouseAt.x, m_mouseAt.y));
    m_mouseDown = false;
}

bool Hands::held(const std::string& key) const {
    return std::find(m_held.begin(), m_held.end(), key) != m_held.end();
}

void Hands::hold(const std::string& key, bool down) {
    if (held(key) == down) return;
    if (down) {
        m_held.push_back(key);
        send(bc::InputEvent::keyDown(key));
    } else {
        m_held.erase(std::find(m_held.begin(), m_held.end(), key));
        send(bc::InputEvent::keyUp(key));
    }
}

void Hands::tap(const std::string& key) {
    // A held key is left alone, since the next beginFrame would send its release while m_held
    // still listed it.
    if (held(key) || std::find(m_tapped.begin(), m_tapped.end(), key) != m_tapped.end()) return;
    send(bc::InputEvent::keyDown(key));
    m_tapped.push_back(key);
}

void Hands::click(bc::Vec2 at) {
    if (m_mouseDown) return;
    at = {std::clamp(at.x, 0.f, 1.f), std::clamp(at.y, 0.f, 1.f)};
    send(bc::InputEvent::mouseMove(at.x, at.y));
    send(bc::InputEvent::mouseDown(0, at.x, at.y));
    m_mouseDown = true;
    m_mouseAt = at;
}

// Tapped keys and a clicked button stay down until the next beginFrame.
void Hands::releaseAll() {
    while (!m_held.empty()) hold(m_held.back(), false);
}

}  // namespace bots
