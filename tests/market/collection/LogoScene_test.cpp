// The real logo scene from assets/: the first start writes the first document, later starts nothing.
#include <gtest/gtest.h>

#include <filesystem>

#include "market/collection/CollectionManager.hpp"
#include "market/save/SaveByJson.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/JsonIO.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

TEST(LogoScene, FirstStartWritesTheShippedItemsAndASecondStartWritesNothing) {
    testworld::QuietLog quiet;
    TempDataFolder dir;
    size_t items = 0;
    {
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        // loadNow can succeed although parts of the scene failed to build, so each recorded error
        // counts as a failure.
        for (auto& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
        CollectionManager* market = CollectionManager::instance.get();
        ASSERT_NE(market, nullptr);
        items = market->collectionItems_Total.size();
        // One weapon and twelve collection items at the least, as the catalogue test demands.
        EXPECT_GE(items, 13u);
        SaveData d = SaveByJson::Load<SaveData>();
        EXPECT_EQ(d.MyBombNum, 100);
        EXPECT_EQ(d.collectionItems_tatol.size(), items);
        // Encoding the loaded record again must give the same bytes, so nothing in the file is
        // lost or altered by reading it.
        EXPECT_EQ(dir.read("JsonData.text"), bc::JsonIO::dump(SaveDocument::encode(d)));
    }
    const std::string first = dir.read("JsonData.text");
    // Both memory copies have to go, or the second start would be answered from them and not from
    // the files on disk.
    SaveByJson::forgetCache();
    bc::Preferences::shared().reload();
    {
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        EXPECT_EQ(CollectionManager::instance->collectionItems_Total.size(), items);
        for (int i = 0; i < 10; ++i) world.step();
    }
    EXPECT_EQ(dir.read("JsonData.text"), first);

    // Progress made, then the preferences file is lost (the flags with it): the next start keeps
    // the save as it is.
    SaveData progress = SaveByJson::Load<SaveData>();
    progress.Money = 777;
    progress.MyBombNum = 42;
    // Record 0 is the bomb, whose count mirrors the bomb stock, so it gets the same 42 as
    // MyBombNum.
    progress.collectionItems_tatol[0].youHave = 42;
    progress.collectionItems_tatol[3].youHave = 5;
    ASSERT_TRUE(SaveByJson::Save(progress));
    const std::string played = dir.read("JsonData.text");
    std::filesystem::remove(dir.file("prefs.json"));
    SaveByJson::forgetCache();
    // Comes after the file is removed: until the reload, the flags would still be 1 in memory and
    // the start would be an ordinary one.
    bc::Preferences::shared().reload();
    {
        bc::World world;
        ASSERT_TRUE(world.scenes().loadNow("Logo"));
        for (int i = 0; i < 10; ++i) world.step();
    }
    EXPECT_EQ(dir.read("JsonData.text"), played);
    // The fallback is 0, so reading 1 proves that the flag was set again.
    EXPECT_EQ(bc::Preferences::shared().getInt("FristSave", 0), 1);
    EXPECT_EQ(bc::Preferences::shared().getInt("INIT_DATA", 0), 1);
}

}  // namespace
