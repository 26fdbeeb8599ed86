#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/AnalogGlitch.hpp"
#include "platform/render/DigitalGlitch.hpp"
#include "platform/render/PostSettings.hpp"
#include "platform/ui/UiText.hpp"
#include "run/RunWayOn.hpp"

class CharacterControl;
class UI_Manager;
class UI_Item;
class BossHP_UI;
class DestoryTilemap;
class AttackStone;

// The state of one run in a level scene: the bomb magazine and its refill, the run's counters and
// timer, the heads-up texts, the screen effects easing back, parallax and camera tilt, the boss bar,
// and the end of the run (death, victory, or a stop while the saved bomb stock is empty).
class GameManager : public bc::Component {
  public:
    static inline bc::Ref<GameManager> instance;

    bc::Ref<bc::GameObject> player;
    bc::LayerMask playerLayer = bc::LayerMask::none();
    // Creation order; entries may read empty when their object went away since the last refresh.
    std::vector<bc::Ref<CharacterControl>> _characterControls;
    int money = 0;
    int stone = 0;
    int PlayerFireBombNum = 0;
    int time = 0;
    bool startTimer = false;
    bool GameSuccess = false;
    int BombNum_MAX = 0;
    int BombNum_Now = 0;
    float resetBombNum_Time = 1;
    bool resetBomb = false;
    bc::Ref<::UI_Manager> UI_Manager;
    bc::Ref<bc::UiText> HP_Text;
    bc::Ref<bc::UiText> BOMB_Text;
    bc::Ref<bc::UiText> TIMER_Text;
    bc::Ref<bc::UiText> MyBomb_Text;
    bc::Ref<bc::GameObject> UICanvas;
    bc::Ref<bc::GameObject> ControlCanvas;
    bc::Ref<bc::GameObject> EndCanvas;
    bc::Ref<bc::GameObject> WatchADS_StoneToMoney;
    bc::Ref<bc::GameObject> WatchADS_MoneyX2;
    bc::Ref<bc::GameObject> WatchADS_AddBomb;
    bool addBomb_WatchAds = false;
    // Registered for scene data where their component types live.
    bc::Ref<DestoryTilemap> destoryTilemap;
    bc::Ref<AttackStone> attackStoneTilemap;
    bc::Ref<bc::PostSettings> postSetting;
    bc::Ref<bc::DigitalGlitch> digitalGlitch;
    bc::Ref<bc::AnalogGlitch> analogGlitch;
    float postSettingColorsShiftAmount_Pre = 0;
    float ColorsShiftAmount_Reset_Rate = 0.1f;
    // Their x is local: under a parent at the view's centre it is the offset from that centre.
    bc::Ref<bc::GameObject> BG_UP_02;
    bc::Ref<bc::GameObject> BG_UP_03;
    bc::Ref<BossHP_UI> bossHP_UI;
    bc::Ref<CharacterControl> Boss;
    bool addbomb = true;
    float TimeBackRate = 0.008f;
    bool TimeBack = false;
    bool setSuccessUi = true;
    float bossUiMoveRate = 0.2f;
    bool BossHPUIAppear = true;
    bool _appear = true;
    int dir = 0;
    float BG_UP_02_PRE_X = 0;
    float BG_UP_03_PRE_X = 0;
    float _BG_UP_02_MOVE_RATE = 0.01f;
    float _BG_UP_03_MOVE_RATE = 0.023f;
    float BG_UP_02_MOVE_RATE = 0;
    float BG_UP_03_MOVE_RATE = 0;
    float BG_UP_02_MOVE_L = 0.42f;
    float BG_UP_03_MOVE_L = 0.39f;
    float BG_UP_02_X_TARGERPOS = 0;
    float BG_UP_03_X_TARGERPOS = 0;

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    // Bombs a run earns: half the thrown ones, rounded down, plus one.
    int GetRewardBombNum() const;
    // "00:MM:SS"; minutes are not wrapped at 60.
    static std::string timerToTimerStr(int seconds);
    void showEndUI();
    // The player or the boss died: the run is ending or over, whatever else was on screen.
    bool runEnded() const { return TimeBack; }
    // The end screen has opened on the run's result.
    bool endShown() const { return m_endShown; }
    // After a prompt is answered (a skill, the bomb ad): back to play with the hero and the
    // controls; or, when the stock is empty, to the out-of-bombs page; or, when the run ended under
    // the prompt, to its end screen (once that is due).
    void resumePlay();

    void Timer();
    void SetBombNum();
    void BossHPUISet();
    void FindAllCharacter();
    void cameraRotate();
    void BgMapMove();
    void BgMoveInit();
    void PlayerDead();
    void BossDead();
    void checkBombNum();

    bc::Routine I_ResetBomb();
    bc::Routine I_Timer();
    bc::Routine I_BossHPUISet();

  private:
    bool m_endShown = false;
    StuckWatch m_stuckWatch;
    bool m_timerRunning = false;
    // The run's own end page: the victory's or the death's.
    void showEndPage();
    void stopForBombs();
    CharacterControl* playerControl() const;
    // The end screen's page by its index, when the manager and that page exist.
    void setEndPage(int index);
    // The end-of-run slow motion; the end screen is scheduled only the first time.
    void slowMotion();
    void easeScreenEffects();
    void showOffers();
};
