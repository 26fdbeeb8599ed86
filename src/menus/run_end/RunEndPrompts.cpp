// UI_Manager on the end screen of a run: the ad offer and its two answers, the victory reward,
// the out-of-bombs offer, the payouts into the save file and the way back to the menu; and the three
// bomb skills that change the player's bombs for a while. The pages and the menu buttons are in
// UI_Manager.cpp.
#include "ads/AdmobAdsManager.hpp"
#include "bombs/BoomWeaponManager.hpp"
#include "bombs/Boom_Normal.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "menus/buttons/NoAdNotice.hpp"
#include "menus/buttons/UIfit.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/MathUtil.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/World.hpp"
#include "platform/ui/UiText.hpp"
#include "run/GameManager.hpp"

namespace {

void setActive(const bc::Ref<bc::GameObject>& o, bool on) {
    if (bc::GameObject* g = o.get()) g->setActive(on);
}

template <class F>
void onClick(const bc::Ref<bc::UiButton>& b, bc::Ref<UI_Manager> self, F f) {
    if (bc::UiButton* button = b.get())
        button->onClick.addListener([self, f] {
            if (UI_Manager* p = self.get()) f(*p);
        });
}

// The normal bomb of the player's launcher template; enemies throw templates of their own.
Boom_Normal* playerBomb() {
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    auto* launcher = player ? player->getComponent<BoomWeaponManager>() : nullptr;
    bc::GameObject* tmpl = launcher ? launcher->boom.get() : nullptr;
    return tmpl ? tmpl->getComponent<Boom_Normal>() : nullptr;
}

}  // namespace

void UI_Manager::wireRunEndButtons() {
    bc::Ref<UI_Manager> self(this);
    onClick(noBomb_Button, self, [](UI_Manager& p) { p.noBomb(); });
    onClick(Reward_Button, self, [](UI_Manager& p) { p.Reward(); });
    onClick(WatchAds_NO_Button_deadUI, self, [](UI_Manager& p) { p.WatchAds_NO(); });
    onClick(WatchAds_YES_Button_deadUI, self, [](UI_Manager& p) { p.WatchAds_YES(); });
    onClick(YES_Button_BombSkillUI, self, [](UI_Manager& p) { p.YES_BombSkill(); });
    onClick(NO_Button_BombSkillUI, self, [](UI_Manager& p) { p.NO_BombSkill(); });
    onClick(StackBomb_Skills.button, self, [](UI_Manager& p) { p.SkillButton(p.StackBomb_Skills); });
    onClick(BreakBomb_Skills.button, self, [](UI_Manager& p) { p.SkillButton(p.BreakBomb_Skills); });
    onClick(ReSizeBomb_Skills.button, self, [](UI_Manager& p) { p.SkillButton(p.ReSizeBomb_Skills); });
}

void UI_Manager::updateSkillFlags() {
    Boom_Normal* bomb = playerBomb();
    if (!bomb) return;
    m_bomb = bomb;
    if (StackBomb_Skills.button) bomb->stick = StackBomb_Skills.CD_Unlock;
    if (BreakBomb_Skills.button) bomb->Breaks = BreakBomb_Skills.CD_Unlock;
    if (ReSizeBomb_Skills.button) bomb->ResizeBomb = ReSizeBomb_Skills.CD_Unlock;
}

void UI_Manager::onDestroyed() {
    // Templates outlive the run: the next run starts with plain bombs.
    if (Boom_Normal* bomb = m_bomb.get()) bomb->stick = bomb->Breaks = bomb->ResizeBomb = false;
}

void UI_Manager::noBomb() {
    GameManager* gm = GameManager::instance.get();
    // A run that has ended has no bomb offer any more.
    if (gm && gm->runEnded()) return;
    if (gm) gm->addBomb_WatchAds = true;
    setPage(1);
}

void UI_Manager::Reward() {
    setPage(1);
}

void UI_Manager::WatchAds_NO() {
    if (m_leaving) return;
    bc::Time::setTimeScale(1);
    GameManager* gm = GameManager::instance.get();
    if (!m_paid && gm && !gm->addBomb_WatchAds && gm->GameSuccess && !RunPayout(1)) return;
    leaveToMenu();
}

void UI_Manager::WatchAds_YES() {
    if (m_leaving) return;
    // Paid already, but not written: the page says so, and either answer goes on to the menu.
    if (m_paid) return leaveToMenu();
    GameManager* gm = GameManager::instance.get();
    // The reward comes after the ad: it pays for the offer that was on screen when it was pressed.
    const bool bombOffer = gm && gm->addBomb_WatchAds;
    const bool won = gm && gm->GameSuccess;
    bc::Ref<UI_Manager> self(this);
    const bool shown = AdmobAdsManager::TryShowRewardAd([self, bombOffer, won] {
        UI_Manager* p = self.get();
        if (!p || p->m_leaving || (!bombOffer && p->m_paid)) return;
        if (bombOffer) {
            p->BombReward();
            return;
        }
        if (!p->RunPayout(won ? 2 : 1)) return;
        p->leaveToMenu();
    });
    if (!shown) NoAdNotice::ShowOnScreen();
}

bool UI_Manager::RunPayout(int k) {
    GameManager* gm = GameManager::instance.get();
    Save* save = Save::instance.get();
    if (!gm || !save) {
        bc::logError("UI_Manager: no run or no save; nothing was paid");
        return false;
    }
    SaveData d = save->mLoad();
    d.Money = bc::saturatingAdd(d.Money, int64_t(k) * gm->money);
    const int b = bc::saturatingAdd(d.MyBombNum, gm->GetRewardBombNum());
    d.MyBombNum = b;
    if (!d.collectionItems_tatol.empty()) d.collectionItems_tatol.front().youHave = b;
    const bool written = save->mSave(d);
    // Credited either way: the record in memory holds it, and the next write that succeeds saves it.
    m_paid = true;
    CollectionManager* market = CollectionManager::instance.get();
    if (market && !market->collectionItems_Total.empty()) market->collectionItems_Total.front().youHave = b;
    if (!written) {
        bc::logError("The run's money and bombs could not be saved yet; they are kept until a save succeeds");
        setActive(saveNote_ui, true);
    }
    return written;
}

bool UI_Manager::BombReward() {
    Save* save = Save::instance.get();
    if (!save) return false;
    SaveData d = save->mLoad();
    d.MyBombNum = bc::saturatingAdd(d.MyBombNum, 50);
    if (!d.collectionItems_tatol.empty()) d.collectionItems_tatol.front().youHave = d.MyBombNum;
    const bool written = save->mSave(d);
    // The bombs are in the record in memory either way; the next write that succeeds saves them.
    if (!written) bc::logError("The 50 bombs could not be saved yet; they are kept until a save succeeds");
    CollectionManager* market = CollectionManager::instance.get();
    if (market && !market->collectionItems_Total.empty())
        market->collectionItems_Total.front().youHave = d.MyBombNum;
    bc::Time::setTimeScale(1);
    if (GameManager* gm = GameManager::instance.get()) gm->resumePlay();
    return written;
}

void UI_Manager::leaveToMenu() {
    m_leaving = true;
    endButtonsInteractable(false);
    // The time scale outlives the scene: the menu and the next run must not inherit a slow motion.
    bc::Time::setTimeScale(1);
    loadScene("Menu_01");
    menuMusic();
}

void UI_Manager::endButtonsInteractable(bool on) {
    for (auto* b : {&noBomb_Button, &Reward_Button, &WatchAds_NO_Button_deadUI, &WatchAds_YES_Button_deadUI})
        if (bc::UiButton* button = b->get()) button->interactable = on;
    setInteractable(dead_Button.get(), on);
}

void UI_Manager::SkillButton(Bomb_skills& skill) {
    if (skill.CD_Unlock) return;
    GameManager* run = GameManager::instance.get();
    // Only from play: over an end page (out of bombs, the run's end) a skill is not for sale.
    if (run && (run->runEnded() || (run->EndCanvas && run->EndCanvas->activeSelf()))) return;
    bc::Time::setTimeScale(0);
    setActive(ads_skill_ui, false);
    setActive(money_skill_ui, true);
    if (bc::GameObject* m = money_skill_ui.get())
        if (auto* label = m->getComponentInChildren<bc::UiText>(true))
            label->text = std::to_string(skill.money);
    Now_Bomb_Skills = &skill;
    if (GameManager* gm = GameManager::instance.get()) {
        setActive(gm->EndCanvas, true);
        setActive(gm->ControlCanvas, false);
    }
    setPage(3);
}

void UI_Manager::YES_BombSkill() {
    bc::Time::setTimeScale(1);
    Bomb_skills* skill = Now_Bomb_Skills;
    Save* save = Save::instance.get();
    if (!skill || !save) return;
    SaveData d = save->mLoad();
    if (d.Money < skill->money) {
        if (ads_skill_ui && ads_skill_ui->activeSelf()) {
            bc::Ref<UI_Manager> self(this);
            const bool shown = AdmobAdsManager::TryShowRewardAd([self, skill] {
                if (UI_Manager* p = self.get()) p->Grant(*skill);
            });
            if (!shown) NoAdNotice::ShowOnScreen();
        }
        setActive(ads_skill_ui, true);
        setActive(money_skill_ui, false);
        return;
    }
    d.Money -= skill->money;
    // Paid in the record in memory either way, so the skill is granted; a later write saves it.
    if (!save->mSave(d))
        bc::logError("The skill purchase could not be saved yet; it is kept until a save succeeds");
    Grant(*skill);
}

void UI_Manager::Grant(Bomb_skills& skill) {
    Now_Bomb_Skills = nullptr;
    if (GameManager* gm = GameManager::instance.get()) gm->resumePlay();
    skill.CD_Unlock = true;
    startRoutine(I_BombSkill_CD(&skill));
}

void UI_Manager::NO_BombSkill() {
    bc::Time::setTimeScale(1);
    SetUI(-1, uI_Items);
    cancelSkillPrompt();
    // Back to play, unless the run ended or ran out of bombs under the prompt.
    if (GameManager* gm = GameManager::instance.get()) gm->resumePlay();
}

void UI_Manager::cancelSkillPrompt() {
    Now_Bomb_Skills = nullptr;
    setActive(ads_skill_ui, false);
    setActive(money_skill_ui, true);
}

bc::Routine UI_Manager::I_BombSkill_CD(Bomb_skills* skill) {
    skill->CD_Unlock = true;
    float t = skill->CD_Time;
    while (t > 0) {
        t -= 0.1f;
        co_await bc::WaitForSeconds{0.1f};
        if (UIfit* bar = skill->CD_UI.get()) bar->U = skill->CD_Time > 0 ? 1 - t / skill->CD_Time : 1;
    }
    skill->CD_Unlock = false;
}
