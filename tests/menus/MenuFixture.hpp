#pragma once
// The real scenes from assets/ in a headless world: the logo scene's managers first, as the game
// starts, then whichever scene a test opens. The pointer maps through the main camera as in the
// game's window (1280 x 720 here).
#include <gtest/gtest.h>

#include <string>

#include "menus/main_menu/UI_Item.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/WorldTest.hpp"

class MenuFixture : public testworld::WorldTest {
  protected:
    static constexpr float kW = 1280, kH = 720;

    void SetUp() override {
        bc::Preferences::shared().reload();
        input().setScreenSize(int(kW), int(kH));
        input().setScreenToWorld([](bc::Vec2 f) {
            bc::Camera* cam = bc::Camera::main();
            if (!cam) return bc::Vec2{};
            bc::Vec3 p = cam->screenToWorldPoint({f.x * kW, (1 - f.y) * kH, 0});
            return bc::Vec2{p.x, p.y};
        });
    }
    bc::Input& input() { return world.service<bc::Input>(); }
    std::string active() { return world.scenes().activeSceneName(); }
    void boot() { ASSERT_TRUE(world.scenes().loadNow("Logo")); }
    // The menu as reached straight from the start (the logo's managers kept).
    void openMenu() {
        boot();
        ASSERT_TRUE(world.scenes().loadNow("Menu_01"));
        for (auto& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
    }
    // Screen fraction of a world point under the main camera (the mapping is affine).
    bc::Vec2 fractionOf(bc::Vec2 w) {
        bc::Camera* cam = bc::Camera::main();
        bc::Vec3 a = cam->screenToWorldPoint({0, kH, 0}), b = cam->screenToWorldPoint({kW, 0, 0});
        return {(w.x - a.x) / (b.x - a.x), (w.y - a.y) / (b.y - a.y)};
    }
    void tapFraction(bc::Vec2 f) {
        input().push(bc::InputEvent::mouseDown(0, f.x, f.y));
        world.step();
        input().push(bc::InputEvent::mouseUp(0, f.x, f.y));
        world.step();
    }
    // Taps the centre of a world-space button found by its object's path.
    void tap(const std::string& path) {
        bc::GameObject* o = world.find(path);
        ASSERT_NE(o, nullptr) << path;
        bc::Vec3 p = o->transform().position();
        tapFraction(fractionOf({p.x, p.y}));
    }
    UI_Manager* menu() { return world.findFirst<UI_Manager>(); }
    int pageIndex() {
        UI_Manager* m = menu();
        for (size_t i = 0; i < m->uI_Items.size(); ++i)
            if (m->uI_Items[i].get() == m->now_uiitem()) return int(i);
        return -1;
    }
};
