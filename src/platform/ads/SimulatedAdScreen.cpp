#include "platform/ads/SimulatedAdScreen.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ads/AdUiBuilder.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiText.hpp"

namespace bc {

namespace {
constexpr float kBarWidth = 200;
const Color kInk = Color::fromHex("#e8e6e3");
}  // namespace

// Returns null when no overlay could be made; neither callback is then called.
SimulatedAdScreen* SimulatedAdScreen::open(const std::string& title, float seconds,
                                           std::function<void()> onWatched, std::function<void()> onClosed) {
    GameObject* root = adui::makeOverlay("SimulatedAd", 1000);
    if (!root) return nullptr;
    auto* s = root->addComponent<SimulatedAdScreen>();
    s->title = title;
    s->seconds = seconds;
    // Set again here because onCreated works from whatever seconds held when it ran.
    s->m_remaining = std::max(0.f, seconds);
    s->onWatched = std::move(onWatched);
    s->onClosed = std::move(onClosed);
    s->refreshLabels();
    return s;
}

void SimulatedAdScreen::onCreated() {
    m_remaining = std::max(0.f, seconds);
    GameObject* root = &gameObject();
    // The backdrop takes every press, so nothing of the game's UI below reacts while the ad shows.
    adui::image(adui::rect(root, "Backdrop", {0, 0}, {1, 1}, {0, 0}), Color::fromHex("#0b0a12"));
    GameObject* panel = adui::rect(root, "Panel", {0.5f, 0.5f}, {0.5f, 0.5f}, {240, 140});
    adui::image(panel, Color::fromHex("#231d2e"));
    adui::image(adui::rect(panel, "Stripe", {0, 1}, {1, 1}, {0, 6}, {0, -3}), Color::fromHex("#f2c230"),
                false);
    adui::text(adui::rect(panel, "Title", {0.5f, 1}, {0.5f, 1}, {220, 30}, {0, -30}), title, 4,
               Color::fromHex("#f2c230"));
    adui::text(adui::rect(panel, "Note", {0.5f, 0.5f}, {0.5f, 0.5f}, {220, 10}, {0, 8}),
               "Simulated advertisement", 1, Color::fromHex("#9b98a6"));
    GameObject* track = adui::rect(panel, "Track", {0.5f, 0}, {0.5f, 0}, {kBarWidth, 6}, {0, 44});
    adui::image(track, Color::fromHex("#322a3d"), false);
    // Anchored and pivoted at the track's left edge, so a growing width fills it to the right.
    GameObject* bar = adui::rect(track, "Bar", {0, 0.5f}, {0, 0.5f}, {0, 6}, {0, 0}, {0, 0.5f});
    adui::image(bar, Color::fromHex("#34a865"), false);
    m_bar = bar->getComponent<UiRect>();
    m_countdown =
        adui::text(adui::rect(panel, "Countdown", {0.5f, 0}, {0.5f, 0}, {220, 16}, {0, 22}), "", 2, kInk);

    m_close = adui::rect(root, "Close", {1, 1}, {1, 1}, {26, 26}, {-18, -18});
    adui::image(m_close, Color::fromHex("#4d566b"));
    m_close->addComponent<UiButton>()->onClick.addListener([this] { close(); });
    adui::text(adui::rect(m_close, "X", {0.5f, 0.5f}, {0.5f, 0.5f}, {20, 20}), "X", 2, kInk);
    refreshLabels();
}

void SimulatedAdScreen::refreshLabels() {
    // Rounded up: 4.2 seconds left reads 5, and 0 is not shown while time remains.
    if (m_countdown)
        m_countdown->text =
            m_watched ? watchedLabel : countdownLabel + " " + std::to_string(int(std::ceil(m_remaining)));
    if (m_bar) {
        // With 30 seconds in total and 7.5 left, done is 0.75 and the bar 150 units wide; a length
        // of zero or less counts as full.
        float done = seconds > 0 ? 1.f - m_remaining / seconds : 1.f;
        m_bar->sizeDelta.x = kBarWidth * std::clamp(done, 0.f, 1.f);
    }
}

void SimulatedAdScreen::onFrame() {
    adui::fitCanvasToScreen(gameObject());
    if (m_closed) return;
    if (!m_watched) {
        // Unscaled: an ad plays on while the game is paused or slowed down.
        float dt = Time::unscaledDeltaTime();
        if (realTime) {
            const auto now = std::chrono::steady_clock::now();
            // The first frame has no earlier reading and keeps the frame delta; later steps are
            // capped, so a two-second stall takes only a third of a second off.
            dt = m_lastFrame == std::chrono::steady_clock::time_point{}
                     ? dt
                     : std::min(1.f / 3.f, std::chrono::duration<float>(now - m_lastFrame).count());
            m_lastFrame = now;
        }
        m_remaining = std::max(0.f, m_remaining - dt);
        if (m_remaining <= 0) {
            // Set before the callback, so later frames cannot call it again.
            m_watched = true;
            if (onWatched) onWatched();
        }
    }
    refreshLabels();
}

void SimulatedAdScreen::close() {
    if (m_closed) return;
    // Set before onClosed, so a close from inside that handler returns at once.
    m_closed = true;
    if (onClosed) onClosed();
    world().destroy(&gameObject());
}

}  // namespace bc
