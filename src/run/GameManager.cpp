/*
 * Takes a level run from its first frame to its result, in a fixed order of steps per frame.
 * Counters, texts, effects and background layers are refreshed first; then come the checks for a
 * dead hero, a beaten boss and an empty bomb stock. A death goes through slowMotion, which sets
 * TimeBack and schedules showEndUI, and the page shown then depends on GameSuccess. An empty stock
 * goes through stopForBombs instead, and checkBombNum brings the hero back once there are bombs.
 * Several bool fields are latches, so that checks repeated from frame to frame start a routine or
 * change a screen once.
 */
#include "run/GameManager.hpp"

#include <cmath>
#include <cstdio>
#include <exception>

#include "audio/AudioManager.hpp"
#include "bombs/AttackStone.hpp"
#include "bombs/DestoryTilemap.hpp"
#include "characters/cameras/CameraFollow.hpp"
#include "characters/CharacterControl.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/UI_Item.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/SilentDrop.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "run/BossHP_UI.hpp"

// slowMotion schedules the end screen by the name "showEndUI", so the string registered here and
// the one used there have to match.
BC_COMPONENT(GameManager) {
    t.field("player", &GameManager::player)
        .field("playerLayer", &GameManager::playerLayer)
        .field("money", &GameManager::money)
        .field("stone", &GameManager::stone)
        .field("PlayerFireBombNum", &GameManager::PlayerFireBombNum)
        .field("time", &GameManager::time)
        .field("startTimer", &GameManager::startTimer)
        .field("GameSuccess", &GameManager::GameSuccess)
        .field("BombNum_MAX", &GameManager::BombNum_MAX)
        .field("BombNum_Now", &GameManager::BombNum_Now)
        .field("resetBombNum_Time", &GameManager::resetBombNum_Time)
        .field("resetBomb", &GameManager::resetBomb)
        .field("UI_Manager", &GameManager::UI_Manager)
        .field("HP_Text", &GameManager::HP_Text)
        .field("BOMB_Text", &GameManager::BOMB_Text)
        .field("TIMER_Text", &GameManager::TIMER_Text)
        .field("MyBomb_Text", &GameManager::MyBomb_Text)
        .field("UICanvas", &GameManager::UICanvas)
        .field("ControlCanvas", &GameManager::ControlCanvas)
        .field("EndCanvas", &GameManager::EndCanvas)
        .field("WatchADS_StoneToMoney", &GameManager::WatchADS_StoneToMoney)
        .field("WatchADS_MoneyX2", &GameManager::WatchADS_MoneyX2)
        .field("WatchADS_AddBomb", &GameManager::WatchADS_AddBomb)
        .field("destoryTilemap", &GameManager::destoryTilemap)
        .field("attackStoneTilemap", &GameManager::attackStoneTilemap)
        .field("postSetting", &GameManager::postSetting)
        .field("digitalGlitch", &GameManager::digitalGlitch)
        .field("analogGlitch", &GameManager::analogGlitch)
        .field("ColorsShiftAmount_Reset_Rate", &GameManager::ColorsShiftAmount_Reset_Rate)
        .field("BG_UP_02", &GameManager::BG_UP_02)
        .field("BG_UP_03", &GameManager::BG_UP_03)
        .field("bossHP_UI", &GameManager::bossHP_UI)
        .field("Boss", &GameManager::Boss)
        .field("addBomb_WatchAds", &GameManager::addBomb_WatchAds)
        .field("addbomb", &GameManager::addbomb)
        .field("TimeBackRate", &GameManager::TimeBackRate)
        .field("TimeBack", &GameManager::TimeBack)
        .field("setSuccessUi", &GameManager::setSuccessUi)
        .field("bossUiMoveRate", &GameManager::bossUiMoveRate)
        .field("BossHPUIAppear", &GameManager::BossHPUIAppear)
        .field("_appear", &GameManager::_appear)
        .field("dir", &GameManager::dir)
        .field("BG_UP_02_PRE_X", &GameManager::BG_UP_02_PRE_X)
        .field("BG_UP_03_PRE_X", &GameManager::BG_UP_03_PRE_X)
        .field("_BG_UP_02_MOVE_RATE", &GameManager::_BG_UP_02_MOVE_RATE)
        .field("_BG_UP_03_MOVE_RATE", &GameManager::_BG_UP_03_MOVE_RATE)
        .field("BG_UP_02_MOVE_L", &GameManager::BG_UP_02_MOVE_L)
        .field("BG_UP_03_MOVE_L", &GameManager::BG_UP_03_MOVE_L)
        .method("showEndUI", &GameManager::showEndUI)
        .createPriority(-10);
}

namespace {

void setActive(const bc::Ref<bc::GameObject>& o, bool active) {
    if (bc::GameObject* p = o.get()) p->setActive(active);
}

void setLocalX(bc::GameObject& o, float x) {
    bc::Vec3 p = o.transform().localPosition();
    p.x = x;
    o.transform().setLocalPosition(p);
}

}  // namespace

void GameManager::onCreated() {
    instance = this;
}

void GameManager::onDestroyed() {
    if (instance.get() == this) instance.reset();
}

// The layer rates and the colour shift are recorded before onFrame starts to change them; later
// easing works towards these recorded values.
void GameManager::onFirstFrame() {
    BgMoveInit();
    if (postSetting) postSettingColorsShiftAmount_Pre = postSetting->colorShift;
    BombNum_Now = BombNum_MAX;
    setActive(UICanvas, true);
    setActive(ControlCanvas, true);
    setActive(EndCanvas, false);
}

// The underscored rates are live values that BgMapMove lets decay, so their starting values are
// copied here as the peaks. Calling this again in mid-run would take a decayed rate as the new
// peak.
void GameManager::BgMoveInit() {
    BG_UP_02_MOVE_RATE = _BG_UP_02_MOVE_RATE;
    BG_UP_02_X_TARGERPOS = BG_UP_02_PRE_X + BG_UP_02_MOVE_L;
    BG_UP_03_MOVE_RATE = _BG_UP_03_MOVE_RATE;
    BG_UP_03_X_TARGERPOS = BG_UP_03_PRE_X + BG_UP_03_MOVE_L;
}

void GameManager::onFrame() {
    Timer();
    if (TIMER_Text) TIMER_Text->setText(timerToTimerStr(time));
    if (MyBomb_Text && Save::instance)
        MyBomb_Text->setText(std::to_string(Save::instance->bombNum()));
    // BossHPUISet copies hit points while the boss lives. A boss going from 3 to 0 would leave the
    // bar at 3 if the second branch didn't clear it.
    if (Boss && Boss->HP_NOW() > 0)
        BossHPUISet();
    else if (Boss && bossHP_UI && bossHP_UI->HP_NOW > 0)
        bossHP_UI->HP_NOW = 0;  // the killing blow: the bar shows 0 and hides itself
    bc::dropSilently([this] { FindAllCharacter(); });
    bc::dropSilently([this] { cameraRotate(); });
    bc::dropSilently([this] { BgMapMove(); });
    easeScreenEffects();
    bc::dropSilently([this] {
        if (HP_Text) HP_Text->setText(std::to_string(playerControl()->HP_NOW()));
        if (BOMB_Text) BOMB_Text->setText(std::to_string(BombNum_Now));
        SetBombNum();
    });
    showOffers();
    // Both death checks precede checkBombNum, which does nothing once TimeBack is set. A death
    // found in the same frame as an empty stock therefore leads to the end of the run, not to the
    // offer of bombs.
    PlayerDead();
    BossDead();
    checkBombNum();
    m_stuckWatch.frame(*this);
}

CharacterControl* GameManager::playerControl() const {
    CharacterControl* c = player ? player->getComponent<CharacterControl>() : nullptr;
    if (!c) throw bc::GameFault("GameManager: the player has no CharacterControl");
    return c;
}

// A call closes a fixed share of the gap, whatever the frame's length. At a rate of 0.1 a glitch
// value of 1 falls to 0.9, then 0.81, while the colour shift closes 0.3 of its gap.
void GameManager::easeScreenEffects() {
    if (postSetting)
        postSetting->colorShift = bc::lerp(postSetting->colorShift, postSettingColorsShiftAmount_Pre,
                                           ColorsShiftAmount_Reset_Rate * 3);
    const float r = ColorsShiftAmount_Reset_Rate;
    if (bc::DigitalGlitch* d = digitalGlitch.get()) d->intensity = bc::lerp(d->intensity, 0, r);
    if (bc::AnalogGlitch* a = analogGlitch.get()) {
        a->scanLineJitter = bc::lerp(a->scanLineJitter, 0, r);
        a->verticalJump = bc::lerp(a->verticalJump, 0, r);
        a->horizontalShake = bc::lerp(a->horizontalShake, 0, r);
        a->colorDrift = bc::lerp(a->colorDrift, 0, r);
    }
}

void GameManager::showOffers() {
    if (addBomb_WatchAds) {
        setActive(WatchADS_MoneyX2, false);
        setActive(WatchADS_StoneToMoney, false);
        setActive(WatchADS_AddBomb, true);
        return;
    }
    setActive(WatchADS_AddBomb, false);
    setActive(WatchADS_MoneyX2, GameSuccess);
    setActive(WatchADS_StoneToMoney, !GameSuccess);
}

// 7 thrown bombs give 3.5, cut to 3, plus 1 makes 4; a run without a throw still earns 1.
int GameManager::GetRewardBombNum() const {
    return int(float(PlayerFireBombNum) * 0.5f) + 1;
}

// 125 seconds give "00:02:05" and 3725 give "00:62:05", since the leading "00:" is fixed text.
std::string GameManager::timerToTimerStr(int seconds) {
    const int s = seconds % 60;
    const int m = int(float(seconds) / 60.f);
    // Appended piece by piece: GCC 12 warns (falsely) on a literal prepended to a temporary string.
    std::string out = "00:";
    if (m < 10) out += '0';
    out += std::to_string(m);
    out += ':';
    if (s < 10) out += '0';
    out += std::to_string(s);
    return out;
}

void GameManager::showEndUI() {
    m_endShown = true;
    showEndPage();
}

void GameManager::showEndPage() {
    // Whatever was open when the run ended (a skill prompt, the bomb offer) gives way to its result.
    addBomb_WatchAds = false;
    if (UI_Manager) UI_Manager->cancelSkillPrompt();
    // GameSuccess is read now rather than when the run ended, so a boss that falls after the hero
    // but before this call still gives the victory page.
    setEndPage(GameSuccess ? 2 : 0);
    setActive(ControlCanvas, false);
    setActive(EndCanvas, true);
}

void GameManager::resumePlay() {
    if (runEnded()) {
        if (m_endShown)
            showEndPage();
        else
            setActive(EndCanvas, false);  // the slow motion runs on; the end screen follows
        return;
    }
    if (Save::instance && Save::instance->mLoad().MyBombNum <= 0) {
        addbomb = true;
        stopForBombs();
        return;
    }
    // A hero stopped for lack of bombs comes back with the stock, in the bomb check.
    setEndPage(0);
    setActive(EndCanvas, false);
    setActive(ControlCanvas, true);
}

void GameManager::Timer() {
    if (startTimer) return;
    startTimer = true;
    startRoutine(I_Timer());
}

// The hero is checked before the wait, so a second begun in play is counted even if the hero
// leaves during it. A hero back within that second finds this routine still running;
// m_timerRunning tells checkBombNum so, which keeps a second routine from counting double.
bc::Routine GameManager::I_Timer() {
    startTimer = true;
    m_timerRunning = true;
    while (player && player->activeInHierarchy()) {
        co_await bc::WaitForSeconds{1.f};
        time = bc::saturatingAdd(time, 1);
    }
    m_timerRunning = false;
}

void GameManager::SetBombNum() {
    if (BombNum_Now > 0 || resetBomb) return;
    resetBomb = true;
    startRoutine(I_ResetBomb());
}

// With BombNum_MAX at 3 and a step of 1 second, an untouched magazine reads 1, 2, 3 after one, two
// and three seconds; bombs thrown meanwhile lengthen the refill. A maximum of 0 ends the loop
// without a wait when the magazine is at 0.
bc::Routine GameManager::I_ResetBomb() {
    resetBomb = true;
    while (BombNum_Now != BombNum_MAX) {
        co_await bc::WaitForSeconds{resetBombNum_Time};
        BombNum_Now += 1;
        if (BombNum_Now >= BombNum_MAX) {
            BombNum_Now = BombNum_MAX;
            break;
        }
    }
    resetBomb = false;
}

// Boss is used unchecked, so call this with a boss present, as onFrame does. The bar eases to a
// point 2 units above the boss and keeps its own z: at a rate of 0.2, a gap of 10 shrinks to 8,
// then 6.4.
void GameManager::BossHPUISet() {
    if (bossHP_UI) {
        bossHP_UI->HP_MAX = Boss->HP_MAX;
        bossHP_UI->HP_NOW = Boss->HP_NOW();
        bc::Transform& bar = bossHP_UI->transform();
        const bc::Vec3 from = bar.position();
        const bc::Vec3 boss = Boss->transform().position();
        bar.setPosition(
            {bc::lerp(from.x, boss.x, bossUiMoveRate), bc::lerp(from.y, boss.y + 2, bossUiMoveRate), from.z});
    }
    // BossHPUIAppear is the request to show the bar, and _appear means that no showing is under
    // way. A request made during a showing is dropped, not held for later.
    if (!_appear) {
        BossHPUIAppear = false;
    } else if (BossHPUIAppear) {
        BossHPUIAppear = false;
        _appear = false;
        startRoutine(I_BossHPUISet());
    }
}

bc::Routine GameManager::I_BossHPUISet() {
    if (bossHP_UI) bossHP_UI->gameObject().setActive(true);
    co_await bc::WaitForSeconds{3.f};
    if (bossHP_UI) bossHP_UI->gameObject().setActive(false);
    _appear = true;
}

void GameManager::FindAllCharacter() {
    const std::vector<CharacterControl*> all = world().findAll<CharacterControl>();
    _characterControls.assign(all.begin(), all.end());
}

void GameManager::cameraRotate() {
    CharacterControl* c = playerControl();
    if (c->MoveLeft) CameraFollow::instance->RotateToAnngle(3, 0.04f);
    if (c->MoveRight) CameraFollow::instance->RotateToAnngle(-3, 0.04f);
}

// Eases twice: movement pulls the live rate towards its peak, and that rate pulls the layer
// towards its target, 0.42 for a move left and -0.42 for a move right with the default offset of
// BG_UP_02. dir keeps its value when the hero stops, so the layer glides on while the rate fades.
void GameManager::BgMapMove() {
    CharacterControl* c = playerControl();
    if (c->MoveLeft) dir = 1;
    if (c->MoveRight) dir = -1;
    if (c->MoveLeft || c->MoveRight) {
        _BG_UP_02_MOVE_RATE = bc::lerp(_BG_UP_02_MOVE_RATE, BG_UP_02_MOVE_RATE, 0.3f);
        _BG_UP_03_MOVE_RATE = bc::lerp(_BG_UP_03_MOVE_RATE, BG_UP_03_MOVE_RATE, 0.3f);
    }
    // The decay applies during movement too. From 0 with a peak of 0.01 the first moving frame
    // gives 0.003, then 0.00297 here, and steady movement levels off near 97% of the peak.
    _BG_UP_02_MOVE_RATE = bc::lerp(_BG_UP_02_MOVE_RATE, 0, 0.01f);
    _BG_UP_03_MOVE_RATE = bc::lerp(_BG_UP_03_MOVE_RATE, 0, 0.01f);
    if (bc::GameObject* b = BG_UP_02.get())
        setLocalX(*b, bc::lerp(b->transform().localPosition().x, BG_UP_02_X_TARGERPOS * float(dir),
                               _BG_UP_02_MOVE_RATE));
    if (bc::GameObject* b = BG_UP_03.get())
        setLocalX(*b, bc::lerp(b->transform().localPosition().x, BG_UP_03_X_TARGERPOS * float(dir),
                               _BG_UP_03_MOVE_RATE));
}

void GameManager::setEndPage(int index) {
    if (!UI_Manager) return;
    const std::vector<bc::Ref<UI_Item>>& pages = UI_Manager->uI_Items;
    if (index < 0 || size_t(index) >= pages.size() || !pages[size_t(index)]) {
        bc::logWarn("GameManager: the end screen has no page " + std::to_string(index));
        return;
    }
    UI_Manager->now_uiitem(pages[size_t(index)].get());
}

// Called again in each frame after a death; TimeBack limits the drop to 0.01 and the scheduling to
// the first call. That call already eases as well: at a rate of 0.008 it ends at about 0.0179.
void GameManager::slowMotion() {
    if (!TimeBack) {
        TimeBack = true;
        bc::Time::setTimeScale(0.01f);
        invoke("showEndUI", 0.7f);
    }
    float scale = bc::lerp(bc::Time::timeScale(), 1, TimeBackRate);
    // Easing alone approaches 1 without settling on it, so the last stretch is jumped.
    if (scale > 0.95f) scale = 1;
    bc::Time::setTimeScale(scale);
}

// Zero hit points alone don't count; the hero's object must also have been switched off. In turn,
// a living hero that stopForBombs switched off isn't taken for dead, because its hit points are
// above 0.
void GameManager::PlayerDead() {
    CharacterControl* c = player ? player->getComponent<CharacterControl>() : nullptr;
    if (!c || c->HP_NOW() > 0 || player->activeSelf()) return;
    if (AudioManager::instance) AudioManager::instance->Stop_FootClip();
    setActive(UICanvas, false);
    setActive(ControlCanvas, false);
    slowMotion();
}

void GameManager::BossDead() {
    if (!Boss || Boss->gameObject().activeSelf() || Boss->HP_NOW() > 0) return;
    if (setSuccessUi) {
        setSuccessUi = false;
        setEndPage(2);
        if (UI_Manager && UI_Manager->now_uiitem()) {
            const bc::Vec2 p = UI_Manager->now_uiitem()->L_Bar_POS;
            char line[64];
            std::snprintf(line, sizeof line, "NOW:(%.1f, %.1f)", double(p.x), double(p.y));
            bc::logInfo(line);
        }
    }
    setActive(UICanvas, false);
    setActive(ControlCanvas, false);
    GameSuccess = true;
    slowMotion();
}

// addbomb remembers what was handled last: true in play, false after a stop. A stock going 2, 0,
// 0, 1 stops play at the first 0, changes nothing at the second and brings the hero back at 1.
void GameManager::checkBombNum() {
    // A run that has ended has its end screen; bombs coming or going no longer change it.
    if (!Save::instance || runEnded()) return;
    if (Save::instance->bombNum() > 0) {
        if (addbomb) return;
        addBomb_WatchAds = false;
        bc::Time::setTimeScale(1);
        setActive(player, true);
        // The play timer ended when the hero left play; it counts again from here.
        if (!m_timerRunning) startTimer = false;
        if (UI_Manager) {
            setEndPage(0);
            setActive(EndCanvas, false);
            setActive(ControlCanvas, true);
        }
        addbomb = true;
    } else if (addbomb) {
        stopForBombs();
    }
}

// Switching the hero off also ends the play timer's loop. Clearing addbomb at the end arms the
// branch of checkBombNum that restores play.
void GameManager::stopForBombs() {
    addBomb_WatchAds = true;
    // The character's own step, which would stop its footstep, no longer runs.
    if (AudioManager::instance) AudioManager::instance->Stop_FootClip();
    setActive(player, false);
    if (UI_Manager) {
        // A skill prompt open when the stock ran out is closed: the offer of bombs comes first.
        UI_Manager->cancelSkillPrompt();
        setActive(EndCanvas, true);
        setActive(ControlCanvas, false);
        setEndPage(4);
    }
    addbomb = false;
}
