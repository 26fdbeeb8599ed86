/*
 * Gives each test a running store with repeatable prices, and short ways to reach the store, its
 * panels, the market and the save. The random seed and the instantly loading ads are set before
 * the first scene loads, and the write hook goes in between the two scenes, so writes made while
 * the logo scene loads are not recorded. The lookups search the world on each call, which is why
 * store() turns null once the scene has closed.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "market/store/CardStoreDataManager.hpp"
#include "market/collection/CollectionManager.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveByJson.hpp"
#include "market/store/StoreUI_Control.hpp"
#include "platform/ads/AdsProvider.hpp"
#include "platform/ads/SimulatedAds.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/storage/Files.hpp"
#include "platform/ui/UiButton.hpp"
#include "platform/ui/UiRect.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/WorldTest.hpp"

// The shipped scenes: the logo boots the managers, then the store opens. Save writes are counted
// and can be made to fail.
class StoreFixture : public testworld::WorldTest {
  protected:
    std::vector<std::string> writes;
    bool failWrites = false;

    void SetUp() override {
        bc::Random::seed(7);
        bc::SimulatedAds::Settings quiet;
        quiet.loadSeconds = 0;
        bc::AdsProvider::setShared(std::make_shared<bc::SimulatedAds>(quiet));
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        world.step();
        // Called with the finished temporary file before it replaces the real one. The text is
        // recorded even when the write is then refused, so writes counts attempts, and returning
        // false leaves the old file in place.
        bc::Files::setBeforeRenameHookForTesting([this](const std::string& tmp) {
            std::string text;
            bc::Files::read(tmp, text);
            writes.push_back(text);
            return !failWrites;
        });
        ASSERT_TRUE(world.scenes().loadNow("StoreMenu"));
        for (auto& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        // The store opens behind the transition's fading block, which takes the pointer until it
        // has gone.
        auto blockShown = [this] {
            bc::GameObject* o = world.find("SceneTransition/Overlay");
            return o && o->activeInHierarchy();
        };
        for (int i = 0; i < 240 && blockShown(); ++i) frames(1);
        ASSERT_FALSE(blockShown());
        ASSERT_NE(store(), nullptr);
    }
    void TearDown() override {
        // The hook holds this fixture's pointer and must not outlive it.
        bc::Files::setBeforeRenameHookForTesting({});
        bc::AdsProvider::setShared(nullptr);
    }

    CardStoreDataManager* store() { return world.findFirst<CardStoreDataManager>(); }
    StoreUI_Control* panels() { return world.findFirst<StoreUI_Control>(); }
    CollectionManager& market() { return *CollectionManager::instance; }
    CollectionItem_Lit& record(int i) { return market().collectionItems_Total[size_t(i)]; }
    SaveData saved() {
        // Without this the load could answer from memory and hide a write that never reached the
        // file.
        SaveByJson::forgetCache();
        return Save::instance->mLoad();
    }
    bc::GameObject* find(const std::string& path) { return world.find(path); }
};
