#pragma once

#include <functional>
#include <string>
#include <vector>

#include "menus/run_end/Bomb_skills.hpp"
#include "menus/buttons/ButtonInSence.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiText.hpp"

class Boom_Normal;
class UI_Item;

// A page controller: the pages whose MenuID equals the current page's are shown with their
// buttons, every other page is hidden, and two bars glide to the current page's bar positions.
// Serves the menu scene and the end screen of the run scenes; keep it on an object that stays
// active, with the pages under their own parent. On its first frame it labels the two setting
// buttons and wires a handler to every button set in its scene. On the end screen it also answers
// the run-end prompts (payouts into the save file, each one write that credits nothing when it
// fails) and sells the three bomb skills; that half lives in RunEndPrompts.cpp.
class UI_Manager : public bc::Component {
  public:
    bc::Ref<bc::GameObject> bar_L;
    bc::Ref<bc::GameObject> bar_R;
    std::vector<bc::Ref<UI_Item>> uI_Items;
    bc::Ref<UI_Item> _now_uiitem;
    bc::Ref<ButtonInSence> QUIT_Button;
    bc::Ref<ButtonInSence> settingButton;
    bc::Ref<ButtonInSence> backButton;
    bc::Ref<ButtonInSence> Money_WatchAds_Button;
    bc::Ref<ButtonInSence> WatchAds_NO_Button;
    bc::Ref<ButtonInSence> WatchAds_YES_Button;
    bc::Ref<ButtonInSence> Start_Button;
    bc::Ref<ButtonInSence> Store_Button;
    bc::Ref<ButtonInSence> play_CAVE_Button;
    bc::Ref<ButtonInSence> play_TEST_Button;
    bc::Ref<ButtonInSence> play_MODE_BACK_Button;
    bc::Ref<ButtonInSence> Sound_Button;
    bc::Ref<ButtonInSence> Hard_Button;
    bc::Ref<bc::WorldText> Sound_Button_TEXT;
    bc::Ref<bc::WorldText> Hard_Button_TEXT;
    int audio_v = 0;
    int hard = 0;
    // The death button names the object that holds it: a world-space button or a UI button,
    // whichever the end screen is built from.
    bc::Ref<bc::GameObject> dead_Button;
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
    // Shown on the end screen when a payout could not be written to the save file.
    bc::Ref<bc::GameObject> saveNote_ui;
    float rate = 0.1f;

    UI_Item* now_uiitem() const { return _now_uiitem.get(); }
    // A page other than the current one is shown first, then becomes the current page.
    void now_uiitem(UI_Item* page);
    // id >= 0: show the pages with that MenuID, hide the rest. id < 0: hide every page and the
    // first page's parent (the whole screen), and make the first page current.
    void SetUI(int id, const std::vector<bc::Ref<UI_Item>>& pages);

    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    // The run-end answers, as their buttons call them.
    void noBomb();
    void Reward();
    void WatchAds_NO();
    void WatchAds_YES();
    void SkillButton(Bomb_skills& skill);
    void YES_BombSkill();
    void NO_BombSkill();
    // Money + k x the run's money, bombs + the run's bonus bombs, in one write; false (logged)
    // when the write failed: the record then waits in memory for the next write that succeeds.
    bool RunPayout(int k);
    // Fifty bombs for the out-of-bombs ad; back to the run, or to its end screen when it ended.
    bool BombReward();
    void Grant(Bomb_skills& skill);
    // Closes the skill prompt without buying (the run ended under it): both variants back to rest.
    void cancelSkillPrompt();
    bc::Routine I_BombSkill_CD(Bomb_skills* skill);
    // The end screen is on its way to the menu: its buttons no longer answer.
    bool leaving() const { return m_leaving; }

    // Adds a press handler to the button on an object (world-space or UI); false without one.
    static bool onPress(bc::GameObject* button, std::function<void()> handler);
    // Switches the button on an object (world-space or UI) on or off.
    static void setInteractable(bc::GameObject* button, bool on);
    static void disable(bc::GameObject* button) { setInteractable(button, false); }
    // The stored volume as the setting reads it: within [0, 1], a broken value read as full.
    static float storedVolume();
    // The label of the sound button for a step counter: 0%, 25%, 50%, 75% or 100%.
    static std::string volumeLabel(int audioV);
    // The label of the difficulty button: one bar more per step, 1 to 4 bars.
    static std::string hardLabel(int hardValue);
    // The preferences key of the difficulty: the carrier's, or the usual one without a carrier.
    static std::string hardKey();

    // Stops the run's music and footstep and starts the menu's, when there is an audio manager.
    static void menuMusic();

  private:
    void setPage(int index);
    void moveBars();
    void wireMenuButtons();
    void onDeadButton();
    void onWatchAdsYes();
    void onSoundButton();
    void onHardButton();
    void wireRunEndButtons();
    void updateSkillFlags();
    void leaveToMenu();
    void endButtonsInteractable(bool on);
    void startRun(const std::string& sceneName);
    void disableAllPageButtons();
    // A run start whose scene did not load gives the menu its buttons back.
    void restoreAfterFailedStart();

    std::vector<bc::Ref<ButtonInSence>> m_disabledForRun;
    bool m_runStarting = false;
    bool m_leaving = false;
    // The run's payout is credited (in memory at least): the next answer only leaves.
    bool m_paid = false;
    // The template the skills wrote last, to clear when the run ends.
    bc::Ref<Boom_Normal> m_bomb;
    // Through this scene's transition, or at once when the scene has none.
    void loadScene(const std::string& name);
};
