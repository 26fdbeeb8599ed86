#pragma once
// The test level as a player meets it, driven through the input service, with a sound manager of
// short silent clips (the level starts its music on its first frame).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioManager.hpp"
#include "characters/CharacterControl.hpp"
#include "characters/mover/Controller2D.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "support/WorldTest.hpp"

struct PlayTestScene : testworld::WorldTest {
    bc::Input& in = world.service<bc::Input>();
    AudioManager* audio = nullptr;
    CharacterControl* player = nullptr;
    Controller2D* mover = nullptr;

    void SetUp() override {
        bc::AudioSystem::useNullDevice();
        audio = makeAudioManager();
        ASSERT_TRUE(world.scenes().loadNow("PlayTest"));
        for (const std::string& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        bc::GameObject* p = world.find("Player");
        ASSERT_NE(p, nullptr);
        player = p->getComponent<CharacterControl>();
        mover = p->getComponent<Controller2D>();
        ASSERT_TRUE(player && mover);
        // The hero's moves are measured here; the level's enemy group (tested with the enemies)
        // would push it about with its bombs.
        if (bc::GameObject* group = world.find("SpwanEnemy")) group->setActive(false);
        frames(30);
    }
    // As the first scene would leave it, but with clips of our own instead of the synthesised ones.
    AudioManager* makeAudioManager() {
        bc::GameObject* o = world.createObject("AudioManager");
        o->setActive(false);
        auto* m = o->addComponent<AudioManager>();
        auto clip = [](const std::string& name) {
            return bc::AudioClip::create(name, 48000, 1, std::vector<float>(4800, 0.f));
        };
        for (const std::string& n : AudioManager::effectNames()) m->mAudioClips.push_back({clip(n), n, 0.f});
        for (const std::string& n : AudioManager::musicNames())
            m->mAudioClips_BGM.push_back({clip(n), n, 0.f});
        m->footClip = clip(AudioManager::footClipName);
        o->setActive(true);
        return m;
    }
    bc::Vec3 pos() const { return player->transform().position(); }
    void place(float x, float y) {
        player->transform().setPosition({x, y, 0});
        player->velocity = {};
        frames(20);
    }
    void hold(const char* key, bool down) {
        in.push(down ? bc::InputEvent::keyDown(key) : bc::InputEvent::keyUp(key));
    }
};
