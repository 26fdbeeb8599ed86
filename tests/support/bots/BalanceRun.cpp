#include "support/bots/BalanceRun.hpp"

#include <memory>
#include <vector>

#include "characters/CharacterControl.hpp"
#include "platform/app/AppInput.hpp"
#include "platform/app/GameLoop.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/StateDump.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"
#include "platform/render/Renderer.hpp"
#include "run/GameManager.hpp"
#include "support/MainView.hpp"
#include "support/TempDataFolder.hpp"
#include "support/TransitionSteps.hpp"
#include "support/bots/Hands.hpp"

namespace bots {

namespace {

constexpr float kFrame = 1.f / 60.f;

// The menu as a player goes through it: a key on the title once it listens, then the buttons, a
// moment apart, each clicked where it shows on the screen.
class MenuPlayer {
  public:
    explicit MenuPlayer(int difficulty) {
        // A fresh start shows 2 bars; each press adds one, 4 wrapping round to 1. The settings page
        // is visited at every difficulty (2 bars go round once), so that a seed leads to the same
        // cave at every difficulty and the sweep compares the same caves.
        const int presses = (difficulty + 2) % 4 == 0 ? 4 : (difficulty + 2) % 4;
        m_clicks.push_back("Pages/Main/settingButton");
        for (int i = 0; i < presses; ++i) m_clicks.push_back("Pages/Settings/Hard_Button");
        m_clicks.push_back("Pages/Settings/backButton");
        m_clicks.push_back("Pages/Main/Start_Button");
        m_clicks.push_back("Pages/PlayMode/play_CAVE_Button");
    }

    void act(bc::World& world, Hands& hands, int64_t frame) {
        const std::string scene = world.scenes().activeSceneName();
        if (scene != m_scene) m_scene = scene, m_since = frame;
        if (scene == "Face_01") {
            if ((frame - m_since) % 20 == 19) hands.tap("space");
            return;
        }
        if (scene != "Menu_01" || transition_steps::covered() || m_next >= m_clicks.size()) return;
        if (frame - m_since < 20 || frame - m_lastClick < 25) return;
        bc::GameObject* button = world.find(m_clicks[m_next]);
        if (!button || !button->activeInHierarchy() || !bc::Camera::main()) return;
        hands.click(view::mainView().toFraction(button->transform().position().xy()));
        m_lastClick = frame;
        ++m_next;
    }

  private:
    std::vector<std::string> m_clicks;
    size_t m_next = 0;
    std::string m_scene;
    int64_t m_since = 0, m_lastClick = -100;
};

}  // namespace

std::string sourceName(const std::string& by) {
    static const std::vector<std::pair<std::string, std::string>> names = {
        {"attack stone", "stones"},       {"Enemy_SelfBomber", "self-bomber"}, {"Enemy_Thrower", "thrower"},
        {"Enemy_Walker", "walker"},       {"Enemy_Flyer", "flyer"},            {"FlyerBomb", "flyer"},
        {"Boss01", "chain boss"},         {"Boss02", "lightning boss"},        {"Boss03", "grid boss"},
        {"EnemyBomb", "enemy bomb"},      {"PlayerBomb", "own bomb"},          {"BombFragment", "own bomb"}};
    // The thrower names the source when there is one ("Boss01Bomb of Boss01").
    const size_t of = by.find(" of ");
    const std::string who = of == std::string::npos ? by : by.substr(of + 4);
    for (const auto& [key, name] : names)
        if (who.find(key) != std::string::npos) return name;
    return by.empty() ? "unknown" : by;
}

void renderSoundsOnce() {
    bc::SoundBank& bank = bc::SoundBank::shared();
    bank.preload(bank.names());
}

RunResult playRun(const RunSpec& plan, std::string* recording) {
    RunResult r;
    TempDataFolder data;  // a fresh save and fresh preferences
    bc::setLogToStderr(false);
    bc::Random::seed(plan.seed);
    bc::AudioSystem::useNullDevice(false);
    // The sound clock of an earlier run in this process would time sounds apart from a replay's.
    bc::AudioSystem::mixer().restartClock();
    bc::World world;
    bc::RendererDef def;
    def.windowWidth = plan.width, def.windowHeight = plan.height;
    world.service<bc::RenderService>().attach(bc::Renderer::createNull(def));
    // As in blastcave --headless: nobody watches, so nothing is drawn.
    world.service<bc::RenderService>().setDrawing(false);
    bc::AppInput input;
    input.attach(world);
    const auto& doc = bc::ProjectSettings::get().document();
    const std::string first = doc.contains("startScene") ? doc["startScene"].get<std::string>() : "Logo";
    if (!world.scenes().loadNow(first)) return r;
    bc::GameLoop loop(world, input, false);
    Hands hands(world);
    MenuPlayer menu(plan.difficulty);
    PlayerBot bot(plan.style);

    int64_t caveFrom = -1, bossFrom = -1;
    int lastHp = -1;
    constexpr int64_t kMenuLimit = 60 * 60;
    for (;;) {
        const int64_t frame = loop.frame();
        hands.beginFrame(frame);
        const std::string scene = world.scenes().activeSceneName();
        const bool inCave = scene.rfind("Cave_", 0) == 0;
        if (inCave && caveFrom < 0) {
            caveFrom = frame;
            r.cave = scene;
            if (plan.menuOnly) break;
        }
        if (!inCave && caveFrom < 0 && frame > kMenuLimit) break;
        if (inCave)
            bot.act(world, hands, frame);
        else if (caveFrom < 0)
            menu.act(world, hands, frame);
        loop.turn();

        if (!inCave) continue;
        GameManager* gm = GameManager::instance.get();
        auto* hero = gm && gm->player ? gm->player->getComponent<CharacterControl>() : nullptr;
        if (!hero) continue;
        const float t = float(loop.frame() - caveFrom) * kFrame;
        const int hp = hero->HP_NOW();
        if (lastHp >= 0 && hp < lastHp) ++r.hits[sourceName(hero->lastHurtBy)];
        if (hp <= 0 && lastHp > 0) r.deathBy = sourceName(hero->lastHurtBy);
        lastHp = hp;
        if (gm->Boss && bossFrom < 0) bossFrom = loop.frame(), r.bossAt = t;
        r.endAt = t;
        r.endFrame = loop.frame();
        r.thrown = gm->PlayerFireBombNum;
        if (gm->Boss) r.bossHpLeft = gm->Boss->HP_NOW();
        if (gm->GameSuccess) {
            r.won = true;
            break;
        }
        if (hp <= 0) {
            r.died = true;
            break;
        }
        if (gm->addBomb_WatchAds) {
            r.outOfBombs = true;
            break;
        }
        if (t > plan.caveLimit) break;
        if (bossFrom >= 0 && float(loop.frame() - bossFrom) * kFrame > plan.fightLimit) break;
    }
    r.state = bc::stateHash(world);
    // The keys are let go in the frame after the end: a replay to the end frame holds them as the
    // run did.
    hands.beginFrame(loop.frame());
    hands.releaseAll();
    if (recording) *recording = hands.recording().text();
    bc::AudioSystem::shutdown();
    bc::setLogToStderr(true);
    return r;
}

}  // namespace bots
