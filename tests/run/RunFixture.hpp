#pragma once
// A run in a tiny scene built in code: the save file in a temp data folder, a player that stands
// still, the three canvases, an end screen with five pages under an always-active manager host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterControl.hpp"
#include "market/save/Save.hpp"
#include "menus/main_menu/UI_Item.hpp"
#include "menus/main_menu/UI_Manager.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/UiText.hpp"
#include "run/BossHP_UI.hpp"
#include "run/GameManager.hpp"
#include "support/WorldTest.hpp"

namespace runtest {

struct RunFixture : testworld::WorldTest {
    GameManager* gm = nullptr;
    CharacterControl* player = nullptr;
    UI_Manager* ui = nullptr;
    std::vector<UI_Item*> pages;
    bc::GameObject *hud = nullptr, *controls = nullptr, *endCanvas = nullptr;

    // Everything but the first frame; the stock is written to the save file before anything runs.
    void build(int stock = 100) {
        world.createObject("Save")->addComponent<Save>();
        SaveData d = Save::instance->mLoad();
        d.MyBombNum = stock;
        ASSERT_TRUE(Save::instance->mSave(d));

        bc::GameObject* p = world.createObject("Player");
        player = p->addComponent<CharacterControl>();
        player->RunEnable = false;
        player->HP_MAX = 3;
        player->HP_NOW(3);

        hud = world.createObject("UICanvas");
        controls = world.createObject("ControlCanvas");
        endCanvas = world.createObject("EndCanvas");
        ui = world.createObject("EndUI_Manager")->addComponent<UI_Manager>();
        for (int i = 0; i < 5; ++i) {
            bc::GameObject* o = world.createObject("Page" + std::to_string(i), endCanvas);
            UI_Item* page = o->addComponent<UI_Item>();
            page->MenuID = i;
            pages.push_back(page);
            ui->uI_Items.push_back(page);
        }

        gm = world.createObject("GameManager")->addComponent<GameManager>();
        gm->player = p;
        gm->UI_Manager = ui;
        gm->UICanvas = hud;
        gm->ControlCanvas = controls;
        gm->EndCanvas = endCanvas;
        gm->BombNum_MAX = 3;
        gm->resetBombNum_Time = 0.25f;
    }
    void setStock(int stock) {
        SaveData d = Save::instance->mLoad();
        d.MyBombNum = stock;
        ASSERT_TRUE(Save::instance->mSave(d));
    }
    // As the character does at 0 hit points: it hides itself.
    void killPlayer() {
        player->HP_NOW(0);
        world.step();
        ASSERT_FALSE(player->gameObject().activeSelf());
    }
    // A boss of 10 hit points at `hp` and its bar wired to the run; the bar starts hidden.
    CharacterControl* addBossWithBar(int hp) {
        auto* boss = world.createObject("Boss")->addComponent<CharacterControl>();
        boss->RunEnable = false;
        boss->Boss = true;
        boss->HP_MAX = 10;
        boss->HP_NOW(hp);
        bc::GameObject* bar = world.createObject("BossBar");
        gm->bossHP_UI = bar->addComponent<BossHP_UI>();
        return boss;
    }
    int currentPage() const {
        for (size_t i = 0; i < pages.size(); ++i)
            if (ui->now_uiitem() == pages[i]) return int(i);
        return -1;
    }
};

}  // namespace runtest
