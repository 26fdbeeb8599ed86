#pragma once
// Bots that play a cave the way people do. They look at the screen (only what is inside the main
// camera's view: the hero, the bombs with their drawn blast circles, the lightning strips, the boss)
// and answer a threat no sooner than their reaction time after it came into view. They act only
// through Hands: the keys, the pointer and the skill buttons.
//
//   careful  0.25 s; runs, jumps and wall-jumps out of blast circles and never walks into one;
//            digs with bombs; takes out a flying bomber first; keeps its distance from the boss
//            (beside the grid-node boss's lattice) and throws when it has a line; buys the
//            sticky-bomb skill against a boss in the air
//   novice   0.5 s; no skills, no wall jumps
//   idle     digs straight down to the boss room, then stands still
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/Vec2.hpp"

namespace bc {
class World;
}
class CharacterControl;

namespace bots {

class Hands;

struct Style {
    std::string name;
    float reaction = 0.25f;  // seconds from a threat coming into view to the first answer
    bool skills = true;
    bool wallJumps = true;
    bool idle = false;
};

Style careful();
Style carefulNoSkills();
Style novice();
Style idle();
// By name: careful, careful-no-skills, novice, idle; false for another.
bool styleNamed(const std::string& name, Style& out);

class PlayerBot {
  public:
    explicit PlayerBot(Style style) : m_style(std::move(style)) {}
    // One look and one set of presses, before the frame `frame` of a cave scene runs.
    void act(bc::World& world, Hands& hands, int64_t frame);
    const Style& style() const { return m_style; }

  private:
    struct Seen {
        int64_t first = 0, last = 0;
    };
    // Whether something first seen at `first` has been in view long enough to be answered.
    bool noticed(const Seen& s, int64_t frame) const;
    void dig(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame);
    void fight(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame, bool walking);
    void throwAt(bc::World& world, Hands& hands, bc::Vec2 from, bc::Vec2 target, int64_t frame, bool high = false);
    void buySkill(bc::World& world, Hands& hands, int64_t frame);
    // Throws at a noticed flying bomber within reach; true when it threw.
    bool bombFlyer(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame);
    // The run to the side that leaves every noticed blast circle and strip; false when none threatens.
    bool dodge(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame);
    void walk(Hands& hands, float x, float goal, float reach = 0.3f);
    void walkClear(Hands& hands, bc::Vec2 p, float goal, float reach);
    // What the hero has noticed of the blasts and strips, and how deep a point lies in them.
    void seeDangers(CharacterControl& hero, int64_t frame);
    float danger(bc::Vec2 at) const;

    struct Circle {
        bc::Vec2 at;
        float reach;
    };
    Style m_style;
    std::vector<Circle> m_circles;
    std::vector<std::pair<bc::Vec2, bc::Vec2>> m_segments;
    std::unordered_map<const void*, Seen> m_bombs;
    std::unordered_map<size_t, Seen> m_strips;
    std::unordered_map<const void*, Seen> m_flyers;
    bc::Vec2 m_bossLast;
    int64_t m_bossStill = 0;
    int64_t m_lastThrow = -1000, m_skillStep = -1, m_bossSeen = -1;
    float m_lowest = 1e9f;
    int64_t m_lastProgress = 0, m_progressAt = 0;
    int m_column = 0;
};

}  // namespace bots
