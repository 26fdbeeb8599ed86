/*
 * Page changes run from setPage to now_uiitem, which has SetUI switch the objects and then records
 * the page in _now_uiitem. moveBars reads that record every frame, so a page change needs no extra
 * step to send the bars to their new places. The first frame picks the opening page; the dead
 * button then leads to page 1 or, in the PlayTest scene, back to the menu.
 */
#include "menus/UI_Manager.hpp"

#include "audio/AudioManager.hpp"
#include "menus/UI_Item.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "run/GameManager.hpp"

BC_COMPONENT(UI_Manager) {
    t.field("bar_L", &UI_Manager::bar_L)
        .field("bar_R", &UI_Manager::bar_R)
        .field("uI_Items", &UI_Manager::uI_Items)
        .field("dead_Button", &UI_Manager::dead_Button);
}

namespace {

// Buttons are switched one by one because they need not be children of the page object; empty
// entries are skipped.
void showPage(UI_Item& page, bool show) {
    for (const bc::Ref<bc::GameObject>& b : page.buttons)
        if (bc::GameObject* o = b.get()) o->setActive(show);
    page.gameObject().setActive(show);
}

}  // namespace

void UI_Manager::now_uiitem(UI_Item* page) {
    // Asking for the current page again does nothing, so objects switched elsewhere in the
    // meantime are not restored. A null page hides nothing: it only clears the record, and the
    // bars then stay where they are.
    if (page == _now_uiitem.get()) return;
    if (page) SetUI(page->MenuID, uI_Items);
    _now_uiitem = page;
}

void UI_Manager::SetUI(int id, const std::vector<bc::Ref<UI_Item>>& pages) {
    if (id >= 0) {
        // Hidden first, then shown: an object listed on two pages stays visible with either.
        for (const bc::Ref<UI_Item>& p : pages)
            if (p && p->MenuID != id) showPage(*p, false);
        for (const bc::Ref<UI_Item>& p : pages)
            if (p && p->MenuID == id) showPage(*p, true);
        return;
    }
    for (const bc::Ref<UI_Item>& p : pages)
        if (p) p->gameObject().setActive(false);
    if (pages.empty() || !pages.front()) return;
    UI_Item& first = *pages.front();
    // The page itself goes back on while its parent goes off, so switching the parent on again
    // later reveals the first page.
    first.gameObject().setActive(true);
    if (bc::Transform* parent = first.transform().parent()) parent->gameObject().setActive(false);
    now_uiitem(&first);
}

void UI_Manager::setPage(int index) {
    // The sign is tested before the cast, since a negative index would turn into a huge size_t. An
    // empty slot is refused too, and the current page stays.
    if (index < 0 || size_t(index) >= uI_Items.size() || !uI_Items[size_t(index)]) {
        bc::logWarn("UI_Manager: no page " + std::to_string(index));
        return;
    }
    now_uiitem(uI_Items[size_t(index)].get());
}

void UI_Manager::onFirstFrame() {
    const bool cave = world().scenes().activeSceneName().find("Cave") != std::string::npos;
    setPage(cave && GameManager::instance && GameManager::instance->GameSuccess ? 2 : 0);
    if (dead_Button) dead_Button->onClick.addListener([this] { onDeadButton(); });
}

void UI_Manager::onFrame() {
    moveBars();
}

void UI_Manager::moveBars() {
    UI_Item* page = now_uiitem();
    if (!page) return;
    auto glide = [this](bc::GameObject* bar, bc::Vec2 target) {
        if (!bar) return;
        bc::Vec3 p = bar->transform().position();
        // Each frame covers the fraction rate of the distance left: at 0.1, a bar 10 units away is
        // 9 away after one frame and 8.1 after two. The step ignores frame time, and z is kept.
        bar->transform().setPosition({bc::lerp(p.x, target.x, rate), bc::lerp(p.y, target.y, rate), p.z});
    };
    glide(bar_L.get(), page->Get_L_Bar_Pos());
    glide(bar_R.get(), page->Get_R_Bar_Pos());
}

void UI_Manager::onDeadButton() {
    if (world().scenes().activeSceneName() != "PlayTest") {
        setPage(1);
        return;
    }
    // The time scale outlives the scene; the menu must not inherit the end-of-run slow motion.
    bc::Time::setTimeScale(1);
    world().scenes().loadScene("Menu_01");
    menuMusic();
}

void UI_Manager::menuMusic() {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    audio->Stop_BGM("GameBGM_F");
    audio->Stop_FootClip();
    audio->Stop_BGM("GameBGM_B");
    audio->Play_BGM("MenuBGM1", 1, 0);
}
