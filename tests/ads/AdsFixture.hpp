#pragma once
#include <gtest/gtest.h>

#include <memory>

#include "ads/AdmobAdsManager.hpp"
#include "platform/ads/AdsProvider.hpp"
#include "platform/ads/SimulatedAdScreen.hpp"
#include "platform/ads/SimulatedAds.hpp"
#include "platform/core/World.hpp"
#include "support/WorldTest.hpp"

// A world with the ads manager on a simulated provider whose loads finish as soon as the test
// lets them (loads take no time, the ad's countdown one second). The world is made once the
// provider is in place and goes before it does.
class AdsFixture : public ::testing::Test, public testworld::Stepping {
  protected:
    testworld::QuietLog quiet;
    TempDataFolder data;
    std::shared_ptr<bc::SimulatedAds> sim;
    std::unique_ptr<bc::World> world;
    AdmobAdsManager* ads = nullptr;

    void SetUp() override {
        bc::SimulatedAds::Settings s;
        s.loadSeconds = 0;
        s.adSeconds = 1;
        sim = std::make_shared<bc::SimulatedAds>(s);
        bc::AdsProvider::setShared(sim);
        world = std::make_unique<bc::World>();
    }
    void TearDown() override {
        world.reset();
        bc::AdsProvider::setShared(nullptr);
    }

    AdmobAdsManager* makeManager(bool banner = false) {
        bc::GameObject* o = world->createObject("AdmobAdsManager");
        ads = o->addComponent<AdmobAdsManager>();
        ads->userBannerAds = banner;
        ads->idApp = "test-app";
        return ads;
    }
    // Lets every load started so far finish, then runs one frame (which hands their events over).
    void settle() {
        sim->finishLoads();
        world->step(1.f / 60.f);
    }
    // Every frame lets the loads started so far finish first.
    void oneFrame() override { settle(); }
    bc::SimulatedAdScreen* screen() { return world->findFirst<bc::SimulatedAdScreen>(); }
    // The manager is made, its first frame requests the ads, and they load.
    void ready(bool banner = false) {
        makeManager(banner);
        world->step(1.f / 60.f);
        settle();
    }
};
