#pragma once
// One run as a player starts it: the game from its first scene on a fresh save, the logo, a key on
// the title, START and CAVE RUN in the menu (after the difficulty button, when asked), then a bot in
// the cave the menu picked, until the run ends. The same seed and the recorded presses replay it in
// the game itself: blastcave --headless --seed SEED --input FILE, on an empty data folder.
#include <cstdint>
#include <map>
#include <string>

#include "support/bots/PlayerBot.hpp"

namespace bots {

struct RunSpec {
    uint64_t seed = 1;
    // Bars of the menu's difficulty button, 1 to 4; a fresh start shows 2.
    int difficulty = 2;
    Style style = careful();
    // Only the menu: stop once the cave is known (for choosing seeds).
    bool menuOnly = false;
    // Game seconds a run may last in the cave, and after the boss came.
    float caveLimit = 600, fightLimit = 300;
    // The window the run plays in: its shape is the camera's view, and so what the bot sees.
    int width = 1440, height = 810;
};

struct RunResult {
    std::string cave;  // "Cave_4", or empty when the menu never got there
    bool won = false, died = false, outOfBombs = false;
    float bossAt = -1;   // cave seconds when the boss came, -1 if it never did
    float endAt = 0;     // cave seconds at the end (win, death, stop or the limit)
    std::map<std::string, int> hits;  // hits the hero took, by what dealt them
    std::string deathBy;
    int64_t endFrame = 0;  // frame of the whole run (from the logo) when it ended
    int thrown = 0;        // bombs the hero threw in the cave
    int bossHpLeft = -1;   // the boss's hit points at the end, -1 if it never came
    uint64_t state = 0;    // the world's state hash at the end, as a replay of the run prints it
};

RunResult playRun(const RunSpec& plan, std::string* recording = nullptr);

// Renders every sound and piece of music of the game once (the process keeps them), so that runs,
// and worker processes forked after this, do not each render them again. Runs play the same with
// or without it.
void renderSoundsOnce();

// A short name for what dealt a hit ("EnemyBomb of Enemy_Thrower" -> "thrower").
std::string sourceName(const std::string& lastHurtBy);

}  // namespace bots
