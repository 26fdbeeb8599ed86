/*
 * Show saves the label's own text, puts the notice over it and sets a deadline in unscaled time;
 * onFrame or onDisabled puts the saved text back. A negative m_until means that no notice is up,
 * and the methods rely on it to know whether m_own is valid.
 */
#include "menus/buttons/NoAdNotice.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiText.hpp"

BC_COMPONENT(NoAdNotice) {
    t.field("text", &NoAdNotice::text).field("seconds", &NoAdNotice::seconds);
}

std::string* NoAdNotice::label() {
    if (auto* t = gameObject().getComponent<bc::WorldText>()) return &t->text;
    if (auto* t = gameObject().getComponent<bc::UiText>()) return &t->text;
    return nullptr;
}

void NoAdNotice::Show() {
    std::string* shown = label();
    if (!shown) return;
    // Saved only when no notice is up; a repeated Show would otherwise store the notice as the
    // label's own text. The repeat just moves the deadline: shown at 10 and again at 11 for 2
    // seconds, it ends at 13.
    if (m_until < 0) m_own = *shown;
    *shown = text;
    m_until = bc::Time::unscaledTime() + seconds;
}

bool NoAdNotice::ShowOnScreen() {
    bc::World* w = bc::World::current();
    if (!w) return false;
    bool shown = false;
    for (NoAdNotice* n : w->findAll<NoAdNotice>())
        if (n->isActiveAndEnabled()) {
            n->Show();
            shown = true;
        }
    return shown;
}

void NoAdNotice::onFrame() {
    if (m_until < 0 || bc::Time::unscaledTime() < m_until) return;
    if (std::string* text = label()) *text = m_own;
    m_until = -1;
}

// A page hidden with the notice still up opens with its own text again.
void NoAdNotice::onDisabled() {
    if (m_until < 0) return;
    if (std::string* text = label()) *text = m_own;
    m_until = -1;
}
