/*
 * Connects the menu buttons to their actions and decides which page is visible. Page changes go
 * through now_uiitem, which shows the matching pages and records the current one, whose resting
 * points the two bars then follow frame by frame. Starting a run disables the page buttons and
 * remembers them, and onFrame enables them again if the scene is still here once the transition
 * manager reports no load. Volume and difficulty are stepped by button presses and stored in the
 * preferences.
 */
#include "menus/main_menu/UI_Manager.hpp"
#include "menus/buttons/NoAdNotice.hpp"

#include <charconv>
#include <climits>
#include <cmath>

#include "ads/AdmobAdsManager.hpp"
#include "audio/AudioManager.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/HardSendManager.hpp"
#include "menus/flow/SceneTransitionManager.hpp"
#include "menus/main_menu/UI_Item.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Preferences.hpp"
#include "platform/ui/UiButton.hpp"
#include "run/GameManager.hpp"
#include "run/PlayerGameCounter.hpp"

BC_COMPONENT(UI_Manager) {
    t.field("bar_L", &UI_Manager::bar_L)
        .field("bar_R", &UI_Manager::bar_R)
        .field("uI_Items", &UI_Manager::uI_Items)
        .field("QUIT_Button", &UI_Manager::QUIT_Button)
        .field("settingButton", &UI_Manager::settingButton)
        .field("backButton", &UI_Manager::backButton)
        .field("Money_WatchAds_Button", &UI_Manager::Money_WatchAds_Button)
        .field("WatchAds_NO_Button", &UI_Manager::WatchAds_NO_Button)
        .field("WatchAds_YES_Button", &UI_Manager::WatchAds_YES_Button)
        .field("Start_Button", &UI_Manager::Start_Button)
        .field("Store_Button", &UI_Manager::Store_Button)
        .field("play_CAVE_Button", &UI_Manager::play_CAVE_Button)
        .field("play_TEST_Button", &UI_Manager::play_TEST_Button)
        .field("play_MODE_BACK_Button", &UI_Manager::play_MODE_BACK_Button)
        .field("Sound_Button", &UI_Manager::Sound_Button)
        .field("Hard_Button", &UI_Manager::Hard_Button)
        .field("Sound_Button_TEXT", &UI_Manager::Sound_Button_TEXT)
        .field("Hard_Button_TEXT", &UI_Manager::Hard_Button_TEXT)
        .field("dead_Button", &UI_Manager::dead_Button)
        .field("noBomb_Button", &UI_Manager::noBomb_Button)
        .field("Reward_Button", &UI_Manager::Reward_Button)
        .field("WatchAds_NO_Button_deadUI", &UI_Manager::WatchAds_NO_Button_deadUI)
        .field("WatchAds_YES_Button_deadUI", &UI_Manager::WatchAds_YES_Button_deadUI)
        .field("StackBomb_Skills", &UI_Manager::StackBomb_Skills)
        .field("BreakBomb_Skills", &UI_Manager::BreakBomb_Skills)
        .field("ReSizeBomb_Skills", &UI_Manager::ReSizeBomb_Skills)
        .field("NO_Button_BombSkillUI", &UI_Manager::NO_Button_BombSkillUI)
        .field("YES_Button_BombSkillUI", &UI_Manager::YES_Button_BombSkillUI)
        .field("ads_skill_ui", &UI_Manager::ads_skill_ui)
        .field("money_skill_ui", &UI_Manager::money_skill_ui)
        .field("saveNote_ui", &UI_Manager::saveNote_ui);
}

namespace {

constexpr const char* kVolumeKey = "AUDIO_VOLUME";

void showPage(UI_Item& page, bool show) {
    for (const bc::Ref<bc::GameObject>& b : page.buttons)
        if (bc::GameObject* o = b.get()) o->setActive(show);
    page.gameObject().setActive(show);
}

}  // namespace

// Setting the current page again changes nothing, and a null page is recorded without hiding the
// pages that are showing.
void UI_Manager::now_uiitem(UI_Item* page) {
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
    // A negative id puts the pages away: the first one is made active and current again, but its
    // parent, if it has one, is deactivated, so the page stays out of sight until that parent is
    // switched on.
    for (const bc::Ref<UI_Item>& p : pages)
        if (p) p->gameObject().setActive(false);
    if (pages.empty() || !pages.front()) return;
    UI_Item& first = *pages.front();
    first.gameObject().setActive(true);
    if (bc::Transform* parent = first.transform().parent()) parent->gameObject().setActive(false);
    now_uiitem(&first);
}

void UI_Manager::setPage(int index) {
    if (index < 0 || size_t(index) >= uI_Items.size() || !uI_Items[size_t(index)]) {
        bc::logWarn("UI_Manager: no page " + std::to_string(index));
        return;
    }
    now_uiitem(uI_Items[size_t(index)].get());
}

float UI_Manager::storedVolume() {
    const float v = bc::Preferences::shared().getFloat(kVolumeKey, 0.0f);
    // NaN compares false with every number, so a clamp could let it through, and the conversion to
    // int in onFirstFrame would then be undefined.
    if (std::isnan(v)) return 1.0f;
    return bc::clamp01(v);
}

std::string UI_Manager::volumeLabel(int audioV) {
    // The second remainder brings negative counters into 0..4 as well: -1 gives 4 and so 100%,
    // while 7 gives 2 and so 50%.
    const int step = ((audioV % 5) + 5) % 5;
    return std::to_string(step * 25) + "%";
}

std::string UI_Manager::hardLabel(int hardValue) {
    // One stroke more than the table row: counter 0 gives one stroke, counter 3 gives four, and
    // counter 4 wraps back to one.
    return std::string(size_t(HardSendManager::hardIndex(hardValue) + 1), '|');
}

std::string UI_Manager::hardKey() {
    return HardSendManager::instance ? HardSendManager::instance->HardName : std::string("mHard");
}

void UI_Manager::onFirstFrame() {
    // Turns a volume of 0..1 into a step of 0..4 and drops the fraction: 0.75 gives 3, and so does
    // 0.9.
    audio_v = int(storedVolume() * 4);
    hard = bc::Preferences::shared().getInt(hardKey(), 0);
    if (Sound_Button_TEXT) Sound_Button_TEXT->setText(volumeLabel(audio_v));
    if (Hard_Button_TEXT) Hard_Button_TEXT->setText(hardLabel(hard));
    const bool cave = world().scenes().activeSceneName().find("Cave") != std::string::npos;
    setPage(cave && GameManager::instance && GameManager::instance->GameSuccess ? 2 : 0);
    wireMenuButtons();
    if (dead_Button) onPress(dead_Button.get(), [this] { onDeadButton(); });
    wireRunEndButtons();
}

void UI_Manager::wireMenuButtons() {
    // A button left unset is skipped, so a scene that has only some of these buttons can share the
    // wiring.
    auto on = [](const bc::Ref<ButtonInSence>& b, std::function<void()> f) {
        if (b) b->onClick.AddListener(std::move(f));
    };
    on(QUIT_Button, [] { bc::Application::quit(); });
    on(settingButton, [this] { setPage(1); });
    on(backButton, [this] { setPage(0); });
    on(Money_WatchAds_Button, [this] { setPage(2); });
    on(WatchAds_YES_Button, [this] { onWatchAdsYes(); });
    on(WatchAds_NO_Button, [this] { setPage(0); });
    on(Start_Button, [this] { setPage(3); });
    on(Store_Button, [this] { loadScene("StoreMenu"); });
    on(play_CAVE_Button, [this] { startRun("Cave_" + std::to_string(bc::Random::range(1, 8))); });
    on(play_TEST_Button, [this] { startRun("PlayTest"); });
    on(play_MODE_BACK_Button, [this] { setPage(0); });
    on(Sound_Button, [this] { onSoundButton(); });
    on(Hard_Button, [this] { onHardButton(); });
}

void UI_Manager::onFrame() {
    moveBars();
    updateSkillFlags();
    restoreAfterFailedStart();
}

void UI_Manager::restoreAfterFailedStart() {
    // While the load is reported the buttons stay off. Once a run was started and no load is
    // reported any more, this object is still here, so the menu has to work again.
    if (!m_runStarting || (SceneTransitionManager::instance && SceneTransitionManager::instance->loading()))
        return;
    m_runStarting = false;
    for (const bc::Ref<ButtonInSence>& b : m_disabledForRun)
        if (b) b->interactable = true;
    m_disabledForRun.clear();
}

void UI_Manager::moveBars() {
    UI_Item* page = now_uiitem();
    if (!page) return;
    // Moves a bar by the share rate of the remaining distance on each frame and keeps its depth.
    // If rate were 0.1, a bar 10 units away would move 1 unit, then 0.9, slowing as it nears the
    // target.
    auto glide = [this](bc::GameObject* bar, bc::Vec2 target) {
        if (!bar) return;
        bc::Vec3 p = bar->transform().position();
        bar->transform().setPosition({bc::lerp(p.x, target.x, rate), bc::lerp(p.y, target.y, rate), p.z});
    };
    glide(bar_L.get(), page->Get_L_Bar_Pos());
    glide(bar_R.get(), page->Get_R_Bar_Pos());
}

void UI_Manager::onWatchAdsYes() {
    bc::logInfo("REQUEST ADS!!!!!!");
    // The callback captures nothing of this menu, so it does not depend on this object still
    // existing when the reward arrives.
    const bool shown = AdmobAdsManager::TryShowRewardAd([] {
        if (!Save::instance) return;
        // Loaded when the reward is given, not when the ad is requested, so money saved in between
        // is not overwritten.
        SaveData d = Save::instance->mLoad();
        d.Money = bc::saturatingAdd(d.Money, 200);
        Save::instance->mSave(d);
    });
    if (!shown) NoAdNotice::ShowOnScreen();
}

void UI_Manager::onSoundButton() {
    // Kept within one cycle: the same labels and volumes as an ever-growing counter, no overflow.
    audio_v = (audio_v + 1) % 5;
    // Each step is a quarter: a press at step 4, full volume, wraps to step 0 and silence, and the
    // next one gives 0.25.
    const float v = float(audio_v % 5) * 0.25f;
    char text[16];
    bc::logInfo(std::string(text, std::to_chars(text, text + sizeof text, v).ptr));
    if (AudioManager::instance) AudioManager::instance->Volume(v);
    if (Sound_Button_TEXT) Sound_Button_TEXT->setText(volumeLabel(audio_v));
    bc::Preferences::shared().setFloat(kVolumeKey,
                                       AudioManager::instance ? AudioManager::instance->Volume() : v);
}

void UI_Manager::onHardButton() {
    hard = HardSendManager::nextHard(hard);
    if (HardSendManager::instance)
        HardSendManager::instance->setHard(hard);
    else
        bc::Preferences::shared().setInt(hardKey(), hard);
    const int stored = bc::Preferences::shared().getInt(hardKey(), 0);
    bc::logInfo(std::to_string(stored));
    if (Hard_Button_TEXT) Hard_Button_TEXT->setText(hardLabel(stored));
}

void UI_Manager::startRun(const std::string& sceneName) {
    // A transition already under way ignores the request: no second count or advertisement.
    if (SceneTransitionManager::instance && SceneTransitionManager::instance->loading()) return;
    if (AudioManager::instance) AudioManager::instance->Stop_BGM("MenuBGM1");
    if (PlayerGameCounter::instance) {
        PlayerGameCounter& counter = *PlayerGameCounter::instance;
        if (counter.count < INT_MAX) counter.count += 1;
        // An even count asks for an interstitial: going from 1 to 2 does, going from 2 to 3 does
        // not. INT_MAX is odd, so a count that has stopped there asks for none.
        if (counter.count % 2 == 0) AdmobAdsManager::TryShowInterstitialAd([] {});
    }
    if (SceneTransitionManager::instance) {
        // The action runs inside this call, before the load begins, so m_disabledForRun is already
        // filled when m_runStarting lets restoreAfterFailedStart act on it.
        SceneTransitionManager::instance->LoadScene_Async(sceneName, [this] { disableAllPageButtons(); });
        m_runStarting = true;
    } else {
        disableAllPageButtons();
        bc::logWarn("UI_Manager: no SceneTransitionManager; loading \"" + sceneName + "\" at once");
        world().scenes().loadScene(sceneName);
    }
}

void UI_Manager::disableAllPageButtons() {
    for (const bc::Ref<UI_Item>& p : uI_Items)
        if (p)
            for (const bc::Ref<bc::GameObject>& b : p->buttons) {
                if (!b) continue;
                // Only buttons that were still interactable are recorded, so one that was already
                // off for another reason stays off when restoreAfterFailedStart turns the others
                // on.
                if (auto* w = b->getComponent<ButtonInSence>(); w && w->interactable)
                    m_disabledForRun.push_back(w);
                disable(b.get());
            }
}

void UI_Manager::onDeadButton() {
    // Outside PlayTest the button only moves on to page 1; in PlayTest it leaves for the menu,
    // unless leaving is already under way.
    if (world().scenes().activeSceneName() != "PlayTest") {
        setPage(1);
        return;
    }
    if (!m_leaving) leaveToMenu();
}

void UI_Manager::loadScene(const std::string& name) {
    if (SceneTransitionManager::instance)
        SceneTransitionManager::instance->LoadScene(name, [] {});
    else
        world().scenes().loadScene(name);
}

// Accepts either kind of button and returns whether the handler was attached. On an object that
// holds both, only ButtonInSence gets it, so one press cannot run the handler through both.
bool UI_Manager::onPress(bc::GameObject* button, std::function<void()> handler) {
    if (!button) return false;
    if (auto* w = button->getComponent<ButtonInSence>()) {
        w->onClick.AddListener(std::move(handler));
        return true;
    }
    if (auto* u = button->getComponent<bc::UiButton>()) {
        u->onClick.addListener(std::move(handler));
        return true;
    }
    bc::logWarn("UI_Manager: \"" + button->name() + "\" holds no button");
    return false;
}

void UI_Manager::setInteractable(bc::GameObject* button, bool on) {
    if (!button) return;
    // Unlike onPress, this sets both kinds, so an object that holds both cannot stay half enabled.
    if (auto* w = button->getComponent<ButtonInSence>()) w->interactable = on;
    if (auto* u = button->getComponent<bc::UiButton>()) u->interactable = on;
}

// Needs no UI_Manager object, which lets PauseMenu call it during a run. The run's two tracks and
// the footsteps are stopped before the menu track starts, and without an AudioManager nothing
// happens.
void UI_Manager::menuMusic() {
    AudioManager* audio = AudioManager::instance.get();
    if (!audio) return;
    audio->Stop_BGM("GameBGM_F");
    audio->Stop_FootClip();
    audio->Stop_BGM("GameBGM_B");
    audio->Play_BGM("MenuBGM1", 1, 0);
}
