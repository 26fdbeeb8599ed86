// The game pauses while it is not in front: the events come the way SDL delivers them, through the
// app's own event path, and the loop is the one the game runs.
#include "platform/app/GameLoop.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/app/AppInput.hpp"
#include "platform/app/Application.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/World.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/BackgroundWriter.hpp"

namespace bc {
namespace {

struct Counter : Component {
    int frames = 0;
    void onFrame() override { ++frames; }
};

class GameLoopTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        device = &AudioSystem::useNullDevice(false);
        input.attach(world);
        counter = world.createObject("counter")->addComponent<Counter>();
    }
    void TearDown() override {
        AudioSystem::mixer().setPaused(false);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    static void windowEvent(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        SDL_PushEvent(&e);
    }
    static void appEvent(SDL_EventType what) {
        SDL_Event e{};
        e.type = what;
        SDL_PushEvent(&e);
    }

    World world;
    AppInput input;
    Counter* counter = nullptr;
    NullAudioDevice* device = nullptr;
};

TEST_F(GameLoopTest, LosingTheFocusStopsFramesAndSoundAndRegainingItGoesOnFromTheSameFrame) {
    GameLoop loop(world, input, true);
    // A looping ramp, so where the sound is tells how far it has played (one 16-bit step a frame).
    std::vector<float> ramp(32768);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 32768.f;
    auto* source = world.createObject("music")->addComponent<AudioSource>();
    source->setClip(AudioClip::create("ramp", 48000, 1, ramp));
    source->setLoop(true);
    source->play();
    world.time().timeScale = 0.25f;  // the design's slow motion, say
    // The game's sound clock moves by whole unscaled frames and stands still while paused.
    const double clock0 = AudioSystem::mixer().clock();
    auto framesOnClock = [&] { return (AudioSystem::mixer().clock() - clock0) * 60.0; };

    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    EXPECT_EQ(counter->frames, 3);
    EXPECT_NEAR(framesOnClock(), 3.0, 1e-9);
    std::vector<float> before = device->pull(100);
    const float at = before[198];  // the left channel of the last frame pulled

    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.turn(), GameLoop::Turn::Paused);
    EXPECT_TRUE(loop.paused());
    EXPECT_EQ(counter->frames, 3);
    EXPECT_EQ(loop.frame(), 3);
    EXPECT_NEAR(framesOnClock(), 3.0, 1e-9);
    for (float v : device->pull(4800)) EXPECT_EQ(v, 0.0f);  // silent, and the ramp keeps its place
    EXPECT_TRUE(source->isPlaying());

    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    EXPECT_EQ(counter->frames, 4);  // one frame: nothing is made up for
    EXPECT_NEAR(framesOnClock(), 4.0, 1e-9);
    EXPECT_FALSE(loop.paused());
    std::vector<float> after = device->pull(2);
    EXPECT_NEAR(after[0], at + 1.f / 32768.f, 1e-6);
    EXPECT_EQ(world.time().timeScale, 0.25f);
}

TEST_F(GameLoopTest, TheAppInTheBackgroundOrMinimisedIsPausedUntilItIsBack) {
    GameLoop loop(world, input, true);
    struct Case {
        std::function<void()> away, back;
    };
    const Case cases[] = {
        {[] { appEvent(SDL_APP_WILLENTERBACKGROUND); }, [] { appEvent(SDL_APP_DIDENTERFOREGROUND); }},
        {[] { appEvent(SDL_APP_DIDENTERBACKGROUND); }, [] { appEvent(SDL_APP_WILLENTERFOREGROUND); }},
        {[] { windowEvent(SDL_WINDOWEVENT_MINIMIZED); }, [] { windowEvent(SDL_WINDOWEVENT_RESTORED); }},
    };
    for (const Case& c : cases) {
        int frames = counter->frames;
        const int left = Application::timesLeftFront();
        c.away();
        EXPECT_EQ(loop.turn(), GameLoop::Turn::Paused);
        // Only the app going to the background leaves a run paused under its page for the return.
        EXPECT_EQ(Application::timesLeftFront(), left + (&c == &cases[2] ? 0 : 1));
        EXPECT_TRUE(AudioSystem::mixer().paused());
        EXPECT_EQ(counter->frames, frames);
        c.back();
        EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
        EXPECT_FALSE(AudioSystem::mixer().paused());
        EXPECT_EQ(counter->frames, frames + 1);
    }
}

TEST_F(GameLoopTest, GoingToTheBackgroundCompletesTheWritesOnTheirWay) {
    // A phone may end an app in the background without a word: what was posted must be on disk
    // by the time the turn that saw the event is over.
    const std::string path = ::testing::TempDir() + "bc_loop_background.txt";
    std::remove(path.c_str());
    BackgroundWriter& writer = BackgroundWriter::of(path);
    std::atomic<bool> slow{true};
    writer.setBeforeWriteForTesting([&] {
        while (slow) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    });
    GameLoop loop(world, input, true);
    writer.post("the last throw");
    // The disk comes back a little later; the event waits for it, whichever thread sends it.
    std::thread disk([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        slow = false;
    });
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_FALSE(writer.behind());
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Paused);
    EXPECT_FALSE(writer.behind());
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "the last throw");
    disk.join();
    writer.setBeforeWriteForTesting({});
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    std::remove(path.c_str());
}

TEST_F(GameLoopTest, ScriptedInputOfAFrameArrivesOnceHoweverLongThePauseBeforeIt) {
    std::string path = ::testing::TempDir() + "bc_loop_script.txt";
    std::ofstream(path) << "1 touch_down 5 0.5 0.5\n1 touch_up 5\n";  // a tap within the frame
    std::string error;
    ASSERT_TRUE(input.loadScript(path, error)) << error;
    GameLoop loop(world, input, true);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(loop.turn(), GameLoop::Turn::Paused);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    EXPECT_EQ(world.service<Input>().touches().size(), 1u);  // one tap, not one per paused turn
    std::remove(path.c_str());
}

TEST_F(GameLoopTest, GoingToTheBackgroundStopsTheSoundAtOnceNotWhenTheQueueIsRead) {
    GameLoop loop(world, input, true);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    // SDL calls its event watches as the event is sent (on a phone, from its Java thread); the
    // queue is read only at the next turn, which may be a frame away.
    appEvent(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_FALSE(input.inFront());
    EXPECT_TRUE(AudioSystem::mixer().paused());
    // Back before the loop saw it go: the sound comes back with the next turn.
    appEvent(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    EXPECT_FALSE(AudioSystem::mixer().paused());
}

TEST_F(GameLoopTest, TheSystemEndingTheAppEndsTheLoopAndLowMemoryDoesNot) {
    GameLoop loop(world, input, true);
    appEvent(SDL_APP_LOWMEMORY);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    appEvent(SDL_APP_TERMINATING);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Quit);
}

TEST_F(GameLoopTest, EscapeAndTheBackButtonAreTheGamesKeysAndDoNotQuit) {
    GameLoop loop(world, input, true);
    for (SDL_Keycode k : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        SDL_PushEvent(&e);
        EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    }
    EXPECT_TRUE(Input::getKey("escape"));
    EXPECT_TRUE(Input::getKey("ac_back"));
}

TEST_F(GameLoopTest, HeadlessRunsMixNoSoundButTheGameHearsSoundsEndOnTime) {
    GameLoop loop(world, input, false);
    // A looping ramp tells how far it has been mixed; a one-second sound when it ends for the game.
    std::vector<float> ramp(32768);
    for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = float(i) / 32768.f;
    auto* music = world.createObject("music")->addComponent<AudioSource>();
    music->setClip(AudioClip::create("ramp", 48000, 1, ramp));
    music->setLoop(true);
    music->play();
    auto* shot = world.createObject("shot")->addComponent<AudioSource>();
    shot->setClip(AudioClip::create("second", 48000, 1, std::vector<float>(48000, 0.1f)));
    shot->play();
    for (int i = 0; i < 59; ++i) loop.turn();
    EXPECT_TRUE(shot->isPlaying());
    loop.turn();
    EXPECT_FALSE(shot->isPlaying());  // 60 frames: its second is over
    EXPECT_TRUE(music->isPlaying());
    // Nothing was mixed: the ramp still stands at its start.
    shot->stop();
    EXPECT_NEAR(device->pull(1)[0], 0.f, 1e-6);
    EXPECT_NEAR(device->pull(1)[0], 1.f / 32768.f, 1e-6);
}

TEST_F(GameLoopTest, HeadlessRunsNeverPause) {
    GameLoop loop(world, input, false);
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(loop.turn(), GameLoop::Turn::Ran);
    EXPECT_EQ(counter->frames, 1);
}

}  // namespace
}  // namespace bc
