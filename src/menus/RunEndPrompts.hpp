#pragma once
#include <string>

#include "menus/Bomb_skills.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiButton.hpp"

class Boom_Normal;
class UI_Manager;

// The end screen's answers and the bomb skills, beside the end screen's UI_Manager: the ad offer
// and its two answers, the victory reward, the out-of-bombs offer, the payouts into the save file
// and the way back to the menu; and the three skills that change the player's bombs for a while.
// A payout is one write of the save file and credits nothing when that write fails.
class RunEndPrompts : public bc::Component {
  public:
    bc::Ref<::UI_Manager> UI_Manager;
    bc::Ref<bc::UiButton> noBomb_Button;
    bc::Ref<bc::UiButton> Reward_Button;
    bc::Ref<bc::UiButton> WatchAds_NO_Button_deadUI;
    bc::Ref<bc::UiButton> WatchAds_YES_Button_deadUI;
    Bomb_skills StackBomb_Skills;
    Bomb_skills BreakBomb_Skills;
    Bomb_skills ReSizeBomb_Skills;
    Bomb_skills* Now_Bomb_Skills = nullptr;
    bc::Ref<bc::UiButton> NO_Button_BombSkillUI;
    bc::Ref<bc::UiButton> YES_Button_BombSkillUI;
    bc::Ref<bc::GameObject> ads_skill_ui;
    bc::Ref<bc::GameObject> money_skill_ui;

    void noBomb();
    void Reward();
    void WatchAds_NO();
    void WatchAds_YES();
    void SkillButton(Bomb_skills& skill);
    void YES_BombSkill();
    void NO_BombSkill();

    // Money + k x the run's money, bombs + the run's bonus bombs, in one write; false (logged,
    // nothing credited) when the write failed.
    bool RunPayout(int k);
    // Fifty bombs for the out-of-bombs ad; back to the run.
    bool BombReward();
    void Grant(Bomb_skills& skill);
    bc::Routine I_BombSkill_CD(Bomb_skills* skill);

    // The end screen is on its way to the menu: its buttons no longer answer.
    bool leaving() const { return m_leaving; }

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

  private:
    void page(int index);
    void leaveToMenu();
    void endButtonsInteractable(bool on);
    static void menuMusic();
    bool m_leaving = false;
    // The template the skills wrote last, to clear when the run ends.
    bc::Ref<Boom_Normal> m_bomb;
};
