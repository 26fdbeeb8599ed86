#include "support/bots/PlayerBot.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "bombs/AttackStone.hpp"
#include "bombs/Boom_Normal.hpp"
#include "bosses/Boss03.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/enemies/Enemy_G.hpp"
#include "characters/mover/Controller2D.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/ProjectSettings.hpp"
#include "platform/core/World.hpp"
#include "platform/physics/PhysicsService.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "run/GameManager.hpp"
#include "support/MainView.hpp"
#include "support/bots/Hands.hpp"

namespace bots {

Style careful() { return {"careful", 0.25f, true, true, false}; }
Style carefulNoSkills() { return {"careful-no-skills", 0.25f, false, true, false}; }
Style novice() { return {"novice", 0.5f, false, false, false}; }
Style idle() { return {"idle", 0.25f, false, false, true}; }

bool styleNamed(const std::string& name, Style& out) {
    for (const Style& s : {careful(), carefulNoSkills(), novice(), idle()})
        if (s.name == name) return out = s, true;
    return false;
}

namespace {

constexpr float kFrame = 1.f / 60.f;
// The player's throw, as a player learns its arc: the launch speed and the bomb's gravity.
constexpr float kThrowSpeed = 10.f, kThrowGravity = 9.81f * 1.4f;
// How far the player's own blast reaches, as the drawn circle shows it.
constexpr float kOwnBlast = 3.0f;
// Digging columns: the middle one lands on the boss room's switch; the others go round rock.
constexpr std::array<float, 5> kColumns{11.5f, 8.5f, 14.5f, 6.5f, 16.5f};

bool inside(const view::ViewBox& v, bc::Vec2 p) {
    return p.x >= v.lo.x && p.x <= v.hi.x && p.y >= v.lo.y && p.y <= v.hi.y;
}

bc::LayerMask ground() { return bc::LayerMask::of(bc::ProjectSettings::get().layerIndex("Ground")); }

float distanceToSegment(bc::Vec2 p, bc::Vec2 a, bc::Vec2 b) {
    const bc::Vec2 d = b - a;
    const float len2 = d.x * d.x + d.y * d.y;
    float t = len2 > 0 ? ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / len2 : 0.f;
    t = std::clamp(t, 0.f, 1.f);
    const bc::Vec2 q{a.x + d.x * t - p.x, a.y + d.y * t - p.y};
    return std::sqrt(q.x * q.x + q.y * q.y);
}

// A point on the screen in the world along a direction from the hero, clear of the skill buttons.
// Only the direction counts, so a hero at the screen's edge aims a short way off (as a player
// taps just under a hero standing at the bottom of the view).
bool aimPoint(bc::Vec2 from, bc::Vec2 dir, bc::Vec2& out) {
    const view::ViewBox v = view::mainView();
    for (float k : {3.f, 2.f, 1.2f, 0.7f, 0.4f, 0.25f}) {
        const bc::Vec2 f = v.toFraction({from.x + dir.x * k, from.y + dir.y * k});
        if (f.x < 0.01f || f.x > 0.99f || f.y < 0.01f || f.y > 0.99f) continue;
        if (f.x > 0.86f && f.y < 0.45f) continue;
        out = f;
        return true;
    }
    return false;
}

bool uiCentre(bc::World& world, const char* path, bc::Vec2& out) {
    bc::GameObject* o = world.find(path);
    auto* rect = o ? o->getComponent<bc::UiRect>() : nullptr;
    if (!rect || !o->activeInHierarchy()) return false;
    const bc::ScreenRect s = world.service<bc::UiSystem>().screenRectOf(*rect);
    out = {(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2};
    return true;
}

bool ownBomb(const Boom_Normal& b, const CharacterControl& hero) { return b.fireCharacter.get() == &hero; }

}  // namespace

bool PlayerBot::noticed(const Seen& s, int64_t frame) const {
    return float(frame - s.first) * kFrame >= m_style.reaction;
}

void PlayerBot::walk(Hands& hands, float x, float goal, float reach) {
    hands.hold("a", x > goal + reach);
    hands.hold("d", x < goal - reach);
}

void PlayerBot::walkClear(Hands& hands, bc::Vec2 p, float goal, float reach) {
    // Out of every circle now: the way to the goal waits while a step on would go into one.
    const float step = goal < p.x ? -0.8f : 0.8f;
    if (danger({p.x + step, p.y}) > 0) goal = p.x;
    walk(hands, p.x, goal, reach);
}

void PlayerBot::act(bc::World& world, Hands& hands, int64_t frame) {
    GameManager* gm = GameManager::instance.get();
    bc::GameObject* player = gm ? gm->player.get() : nullptr;
    auto* hero = player ? player->getComponent<CharacterControl>() : nullptr;
    if (!hero || !player->activeSelf() || !bc::Camera::main()) {
        hands.releaseAll();
        return;
    }
    // What is on the screen now; things that left it are forgotten.
    const view::ViewBox v = view::mainView();
    for (Boom_Normal* b : world.findAll<Boom_Normal>()) {
        if (ownBomb(*b, *hero) || !inside(v, b->transform().position().xy())) continue;
        auto [it, fresh] = m_bombs.try_emplace(b, Seen{frame, frame});
        if (!fresh && it->second.last < frame - 1) it->second.first = frame;
        it->second.last = frame;
    }
    std::erase_if(m_bombs, [frame](const auto& e) { return e.second.last < frame; });
    for (Enemy_G* flyer : world.findAll<Enemy_G>()) {
        if (!inside(v, flyer->transform().position().xy())) continue;
        auto [it, fresh] = m_flyers.try_emplace(flyer, Seen{frame, frame});
        if (!fresh && it->second.last < frame - 1) it->second.first = frame;
        it->second.last = frame;
    }
    std::erase_if(m_flyers, [frame](const auto& e) { return e.second.last < frame; });
    if (AttackStone* stones = gm->attackStoneTilemap.get()) {
        for (size_t g = 0; g < stones->linesList.size(); ++g) {
            const auto& cells = stones->linesList[g].list;
            bool shown = false;
            for (const bc::Cell& c : cells) shown = shown || inside(v, AttackStone::centreOf(c));
            if (!shown || cells.size() < 2) continue;
            auto [it, fresh] = m_strips.try_emplace(g, Seen{frame, frame});
            if (!fresh && it->second.last < frame - 1) it->second.first = frame;
            it->second.last = frame;
        }
        std::erase_if(m_strips, [frame](const auto& e) { return e.second.last < frame; });
    }

    if (m_skillStep >= 0) {
        buySkill(world, hands, frame);
        return;
    }
    CharacterControl* boss = gm->Boss.get();
    const bool bossHere = boss && boss->gameObject().activeSelf();
    if (bossHere && m_bossSeen < 0) m_bossSeen = frame;
    if (m_style.idle && boss) {
        hands.releaseAll();
        return;
    }
    const bool dodging = !m_style.idle && dodge(world, hands, *hero, frame);
    // A flying bomber near the hero is taken out first, whatever else goes on.
    if (!m_style.idle && bombFlyer(world, hands, *hero, frame) && !dodging) return;
    if (bossHere)
        fight(world, hands, *hero, frame, !dodging);  // throws while running too
    else if (dodging)
        return;
    else
        dig(world, hands, *hero, frame);
}

float PlayerBot::danger(bc::Vec2 at) const {
    float d = 0;
    for (const Circle& c : m_circles) d += std::max(0.f, c.reach - (at - c.at).length());
    for (const auto& [a, b] : m_segments) d += 2 * std::max(0.f, 1.1f - distanceToSegment(at, a, b));
    return d;
}

void PlayerBot::seeDangers(CharacterControl& hero, int64_t frame) {
    const bc::Vec2 p = hero.transform().position().xy();
    GameManager* gm = GameManager::instance.get();
    // How deep a point lies inside the noticed blast circles (with a margin for the hero's size)
    // and beside the noticed strips.
    m_circles.clear();
    m_segments.clear();
    for (const auto& [ptr, seen] : m_bombs) {
        if (!noticed(seen, frame)) continue;
        const auto* b = static_cast<const Boom_Normal*>(ptr);
        const bc::Vec2 q = b->transform().position().xy();
        m_circles.push_back({q, b->BoomArea + 0.8f});
        // A bomb in flight is watched along its fall (no further than the floor it falls to).
        const bc::Rigidbody2D* body = b->rb2d.get();
        const bc::Vec2 v = body ? body->velocity() : bc::Vec2{};
        if (v.length() > 0.5f)
            for (float t : {0.3f, 0.6f, 0.9f}) {
                const bc::Vec2 at{q.x + v.x * t, std::max(p.y - 1.f, q.y + v.y * t - 0.5f * kThrowGravity * t * t)};
                m_circles.push_back({at, b->BoomArea + 0.8f});
            }
    }
    if (AttackStone* stones = gm->attackStoneTilemap.get())
        for (const auto& [g, seen] : m_strips) {
            if (!noticed(seen, frame) || g >= stones->linesList.size()) continue;
            const auto& cells = stones->linesList[g].list;
            for (size_t k = 0; k + 1 < cells.size(); ++k)
                m_segments.emplace_back(AttackStone::centreOf(cells[k]), AttackStone::centreOf(cells[k + 1]));
        }
}

bool PlayerBot::dodge(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame) {
    const bc::Vec2 p = hero.transform().position().xy();
    seeDangers(hero, frame);
    bool jump = false;
    const std::vector<Circle>& circles = m_circles;
    auto danger = [this](bc::Vec2 at) { return this->danger(at); };
    const float here = danger(p);
    if (here <= 0) return false;
    for (const Circle& c : circles)
        if ((p - c.at).length() < c.reach - 0.8f && c.at.y <= p.y + 0.6f) jump = true;  // over a blast at the feet
    // Where to run: the nearest place along the floor with the least danger, short of the walls.
    auto& physics = bc::PhysicsService::of(world).world();
    const float left = [&] {
        const bc::RaycastHit h = physics.raycast(p, {-1, 0}, 6.f, ground());
        return h ? h.distance - 0.5f : 6.f;
    }();
    const float right = [&] {
        const bc::RaycastHit h = physics.raycast(p, {1, 0}, 6.f, ground());
        return h ? h.distance - 0.5f : 6.f;
    }();
    float best = p.x, bestScore = here * 10;
    for (float dx = -6; dx <= 6; dx += 0.5f) {
        if (dx < -left || dx > right) continue;
        // Never through the middle of a circle to its far side.
        float worst = 0;
        for (float k = 0.25f; k < std::fabs(dx); k += 0.25f)
            worst = std::max(worst, danger({p.x + (dx < 0 ? -k : k), p.y}));
        const float score = danger({p.x + dx, p.y}) * 10 + std::max(0.f, worst - here) * 6 + std::fabs(dx) * 0.2f;
        if (score < bestScore) best = p.x + dx, bestScore = score;
    }
    if (circles.empty() && std::fabs(best - p.x) < 0.2f) return false;  // nowhere better: dig on
    hands.hold("a", best < p.x - 0.2f);
    hands.hold("d", best > p.x + 0.2f);
    Controller2D* mover = hero.controller.get();
    const bool grounded = mover && mover->collisions.below;
    if (jump && grounded) hands.tap("space");
    if (hero.wallSliding && m_style.wallJumps) hands.tap("space");
    return true;
}

void PlayerBot::dig(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame) {
    GameManager* gm = GameManager::instance.get();
    const bc::Vec2 p = hero.transform().position().xy();
    if (p.y < m_lowest - 0.5f) m_lowest = p.y, m_lastProgress = frame, m_progressAt = frame;
    const float stuck = float(frame - m_progressAt) * kFrame;
    if (frame - m_lastProgress > 5 * 60) {
        // Stuck on rock or in a pit: another column, and a jump out of the hole.
        m_column = (m_column + 1) % int(kColumns.size());
        m_lastProgress = frame;
        hands.tap("space");
    }
    // A column whose way down crosses no noticed strip: under it (a strip across the shaft below)
    // or along it (a standing strip beside the column).
    std::vector<std::pair<bc::Vec2, bc::Vec2>> strips;
    if (AttackStone* stones = gm->attackStoneTilemap.get())
        for (const auto& [g, seen] : m_strips) {
            // Long stuck, the strip is crossed after all.
            if (m_style.idle || stuck > 12 || !noticed(seen, frame) || g >= stones->linesList.size()) continue;
            const auto& cells = stones->linesList[g].list;
            for (size_t k = 0; k + 1 < cells.size(); ++k)
                strips.emplace_back(AttackStone::centreOf(cells[k]), AttackStone::centreOf(cells[k + 1]));
        }
    auto blocked = [&](float x) {
        for (const auto& [a, b] : strips) {
            const float x0 = std::min(a.x, b.x) - 1.3f, x1 = std::max(a.x, b.x) + 1.3f;
            const float y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
            if (x >= x0 && x <= x1 && y1 > p.y - 9 && y0 < p.y + 1) return true;
        }
        return false;
    };
    float goal = kColumns[size_t(m_column)];
    for (size_t k = 0; k < kColumns.size() && blocked(goal); ++k)
        goal = kColumns[(size_t(m_column) + k) % kColumns.size()];
    for (const auto& [a, b] : strips)  // or just past a strip's end
        for (float x : {std::min(a.x, b.x) - 1.5f, std::max(a.x, b.x) + 1.5f})
            if (blocked(goal) && x > 5.f && x < 18.f && !blocked(x)) goal = x;
    walk(hands, p.x, goal);
    bool mine = false;
    for (Boom_Normal* b : world.findAll<Boom_Normal>()) mine = mine || ownBomb(*b, hero);
    Controller2D* mover = hero.controller.get();
    const bool grounded = mover && mover->collisions.below;
    if (!mine && gm->BombNum_Now > 0 && grounded && frame - m_lastThrow > 10 &&
        (std::fabs(p.x - goal) < 1.2f || stuck > 3))
        throwAt(world, hands, p, {p.x, p.y - 1.f}, frame);
}

void PlayerBot::fight(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame, bool walking) {
    GameManager* gm = GameManager::instance.get();
    CharacterControl* boss = gm->Boss.get();
    const bc::Vec2 p = hero.transform().position().xy();
    const bc::Vec2 b = boss->transform().position().xy();
    const bool visible = inside(view::mainView(), b);
    auto* grid = boss->gameObject().getComponent<Boss03>();
    if (walking && grid && grid->X_MAX > grid->X_MIN) {
        // The lattice strikes only who stands on it, and a lit lattice stays lit until its strikes
        // have gone off: the hero waits beside it, on the boss's side (within a throw), and throws
        // from there.
        const float outLeft = grid->X_MIN - 0.7f, outRight = grid->X_MAX + 0.7f;
        const float out = std::fabs(b.x - outLeft) < std::fabs(b.x - outRight) ? outLeft : outRight;
        walkClear(hands, p, out, 0.3f);
    } else if (walking) {
        // Off to the side with more room, out of reach of what the boss throws: the chain boss's
        // fan lands up to about three tiles around it, the others strike nearer.
        const std::string& kind = boss->gameObject().name();
        const float keep = kind.find("Boss01") != std::string::npos ? 6.f : 4.5f;
        const float goal = std::clamp(b.x > 11.f ? b.x - keep : b.x + keep, 5.f, 17.f);
        walkClear(hands, p, goal, 0.5f);
    }
    // A sticky bomb thrown from the floor sticks to the floor at the hero's feet: no use against a
    // boss that stands on the floor.
    if (m_style.skills && !grid && gm->UI_Manager && Save::instance) {
        const Bomb_skills& sticky = gm->UI_Manager->StackBomb_Skills;
        if (!sticky.CD_Unlock && Save::instance->mLoad().Money >= sticky.money && frame - m_lastThrow > 3) {
            m_skillStep = frame;
            buySkill(world, hands, frame);
            return;
        }
    }
    // A moving boss is let go by: the throw waits for it to stop.
    const bc::Vec2 moved = b - m_bossLast;
    m_bossLast = b;
    if (moved.length() > 0.02f) m_bossStill = frame;
    if (!visible || gm->BombNum_Now <= 0 || frame - m_lastThrow < 24 || frame - m_bossStill < 6) return;
    // The grid-node boss stands on its position; the line is taken to its body.
    const bc::Vec2 body = grid ? bc::Vec2{b.x, b.y + 1.f} : b;
    const bc::Vec2 to = body - p;
    const float d = to.length();
    if (d < 0.5f) return;
    // No line when rock lies between (the ray starts off the hero, clear of a wall it leans on).
    const bc::Vec2 u = to * (1.f / d);
    const bc::RaycastHit hit =
        bc::PhysicsService::of(world).world().raycast(p + u * 0.4f, u, std::max(0.f, d - 0.4f), ground());
    if (hit && hit.distance < d - 1.6f) return;
    // A plain bomb goes through the boss and lies where it lands until its fuse ends: it is thrown to
    // the floor under a boss that hangs low enough for the blast to reach it. A sticky one is thrown
    // at the boss itself.
    const bool sticky = gm->UI_Manager && gm->UI_Manager->StackBomb_Skills.CD_Unlock;
    if (!sticky) {
        const bc::RaycastHit floor = bc::PhysicsService::of(world).world().raycast(b, {0, -1}, 20.f, ground());
        if (!floor || floor.distance > kOwnBlast - 0.4f) return;
        // A flat throw catches on the floor at the hero's feet or rolls on to the wall: the bomb
        // goes in a high lob, to land just short of the boss.
        const float front = b.x > p.x ? b.x - 1.f : b.x + 1.f;
        throwAt(world, hands, p, {front, floor.point.y + 0.3f}, frame, true);
        return;
    }
    throwAt(world, hands, p, body, frame);
}

bool PlayerBot::bombFlyer(bc::World& world, Hands& hands, CharacterControl& hero, int64_t frame) {
    GameManager* gm = GameManager::instance.get();
    if (gm->BombNum_Now <= 0 || frame - m_lastThrow < 24) return false;
    for (Boom_Normal* b : world.findAll<Boom_Normal>())
        if (ownBomb(*b, hero)) return false;  // one of the hero's bombs is already out
    const bc::Vec2 p = hero.transform().position().xy();
    const view::ViewBox v = view::mainView();
    auto& physics = bc::PhysicsService::of(world).world();
    for (Enemy_G* flyer : world.findAll<Enemy_G>()) {
        const bc::Vec2 f = flyer->transform().position().xy();
        if (!inside(v, f) || (f - p).length() > 7.f) continue;
        const auto it = m_flyers.find(flyer);
        if (it == m_flyers.end() || !noticed(it->second, frame)) continue;
        const bool sticky = gm->UI_Manager && gm->UI_Manager->StackBomb_Skills.CD_Unlock;
        if (sticky) {
            // A sticky bomb sticks to it and goes off with it.
            throwAt(world, hands, p, f, frame);
            return true;
        }
        // A plain bomb lies on the floor under a flyer that hangs low enough for the blast.
        const bc::RaycastHit floor = physics.raycast(f, {0, -1}, 20.f, ground());
        if (!floor || floor.distance > kOwnBlast - 0.6f) continue;
        throwAt(world, hands, p, {f.x, floor.point.y + 0.3f}, frame, std::fabs(f.x - p.x) > 1.f);
        return true;
    }
    return false;
}

void PlayerBot::throwAt(bc::World&, Hands& hands, bc::Vec2 from, bc::Vec2 target, int64_t frame, bool high) {
    const float dx = target.x - from.x, dy = target.y - from.y;
    bc::Vec2 dir;
    const float ax = std::fabs(dx);
    if (ax < 0.3f) {
        dir = {0.f, dy < 0 ? -1.f : 1.f};
    } else {
        // The low (or high) arc through the target; none when it is out of reach.
        const float v2 = kThrowSpeed * kThrowSpeed, g = kThrowGravity;
        const float disc = v2 * v2 - g * (g * ax * ax + 2 * dy * v2);
        if (disc < 0) return;  // out of reach
        const float angle = std::atan((v2 + (high ? 1.f : -1.f) * std::sqrt(disc)) / (g * ax));
        dir = {std::cos(angle) * (dx < 0 ? -1.f : 1.f), std::sin(angle)};
    }
    bc::Vec2 at;
    if (!aimPoint(from, dir, at)) return;
    hands.click(at);
    m_lastThrow = frame;
}

void PlayerBot::buySkill(bc::World& world, Hands& hands, int64_t frame) {
    hands.releaseAll();
    bc::Vec2 at;
    const int64_t step = frame - m_skillStep;
    if (step == 0) {
        if (uiCentre(world, "UICanvas/StackBomb_Skill", at))
            hands.click(at);
        else
            m_skillStep = -1;
    } else if (step == 6) {
        if (uiCentre(world, "EndCanvas/SkillPage/YES_Button_BombSkillUI", at)) hands.click(at);
    } else if (step > 12) {
        m_skillStep = -1;
    }
}

}  // namespace bots
