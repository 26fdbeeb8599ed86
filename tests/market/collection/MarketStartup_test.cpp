#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "market/collection/CollectionManager.hpp"
#include "market/save/InitDataSave.hpp"
#include "market/save/Save.hpp"
#include "market/save/SaveByJson.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/TemplateLibrary.hpp"
#include "platform/core/World.hpp"
#include "platform/storage/Files.hpp"
#include "platform/storage/JsonIO.hpp"
#include "platform/storage/Preferences.hpp"
#include "support/WorldTest.hpp"

// Stands in for the pickup's item component: the market sets its ID field by name.
struct ItemIdProbe : bc::Component {
    int ID = -1;
};
BC_COMPONENT(ItemIdProbe) {
    t.field("ID", &ItemIdProbe::ID);
}

namespace {

CollectionItem_Lit item(float weight, const char* text) {
    CollectionItem_Lit it;
    it.BronF = weight;
    it.introduction = text;
    return it;
}

// The logo scene's three managers, listed in the file in the reverse of the order they must be
// created in, so only the creation priorities can get it right.
struct LogoScene : testworld::OwnWorld {
    CollectionManager* market = nullptr;
    InitDataSave* init = nullptr;
    Save* save = nullptr;

    explicit LogoScene(std::vector<CollectionItem_Lit> weapons = {item(1.f, "bomb")},
                       std::vector<CollectionItem_Lit> items = {item(0.5f, "gem"), item(0.25f, "skull")},
                       bool resetDate = false) {
        world.beginBuild();
        bc::GameObject* a = world.createObject("Init");
        init = a->addComponent<InitDataSave>();
        init->Money = 500;
        bc::GameObject* b = world.createObject("Market");
        market = b->addComponent<CollectionManager>();
        market->weaponItems = std::move(weapons);
        market->collectionItems = std::move(items);
        market->ResetDate = resetDate;
        bc::GameObject* c = world.createObject("Save");
        save = c->addComponent<Save>();
        world.endBuild({a, b, c}, true);
    }
};

class MarketStartup : public ::testing::Test {
  protected:
    void SetUp() override {
        bc::Random::seed(42);
        bc::Files::setBeforeRenameHookForTesting([this](const std::string& tmp) {
            std::string text;
            bc::Files::read(tmp, text);
            writes.push_back(text);
            return !failWrites;
        });
    }
    void TearDown() override {
        bc::Files::setBeforeRenameHookForTesting({});
        bc::Files::setReadFaultForTesting({});
    }
    // Drops the memory copies, as a new start of the application would.
    void restart() {
        SaveByJson::forgetCache();
        bc::Preferences::shared().reload();
        writes.clear();
    }
    size_t saveWrites() const {
        size_t n = 0;
        for (auto& w : writes)
            if (w.find("\"MyBombNum\"") != std::string::npos) ++n;
        return n;
    }
    // A first start, then a player's progress: 777 money, 42 bombs, 5 gems found.
    std::string writePlayersSave() {
        { LogoScene first; }
        SaveData d = SaveByJson::Load<SaveData>();
        d.Money = 777;
        d.MyBombNum = 42;
        d.collectionItems_tatol[0].youHave = 42;
        d.collectionItems_tatol[1].youHave = 5;
        d.collectionItems_tatol[1].unlock = true;
        EXPECT_TRUE(SaveByJson::Save(d));
        return dir.read("JsonData.text");
    }
    static bool logged(const std::string& part) { return testworld::logged(part); }
    testworld::QuietLog quiet;
    TempDataFolder dir;
    std::vector<std::string> writes;
    bool failWrites = false;
};

struct LostPrefsCase {
    const char* name;
    const char* prefs;  // what is left of the preferences file; null: no file at all
    bool prefsReadable;
};

void PrintTo(const LostPrefsCase& c, std::ostream* os) {
    *os << c.name;
}

class LostPrefs : public MarketStartup, public ::testing::WithParamInterface<LostPrefsCase> {};

// The first-start flags live in the preferences; losing them must not reset a sound save.
TEST_P(LostPrefs, KeepTheSaveAndSetTheFlagsAgain) {
    const std::string before = writePlayersSave();
    restart();
    const LostPrefsCase& c = GetParam();
    std::filesystem::remove(dir.file("prefs.json"));
    if (c.prefs) dir.write("prefs.json", c.prefs);
    if (!c.prefsReadable)
        bc::Files::setReadFaultForTesting(
            [&](const std::string& p) { return p == dir.file("prefs.json") ? EIO : 0; });
    LogoScene second;
    second.frames(5);
    EXPECT_EQ(saveWrites(), 0u);
    EXPECT_EQ(dir.read("JsonData.text"), before);
    const auto& list = second.market->collectionItems_Total;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].youHave, 42);
    EXPECT_EQ(list[1].youHave, 5);
    EXPECT_TRUE(list[1].unlock);
    EXPECT_EQ(second.save->mLoad().Money, 777);
    EXPECT_EQ(bc::Preferences::shared().getInt("FristSave", 0), 1);
    EXPECT_EQ(bc::Preferences::shared().getInt("INIT_DATA", 0), 1);

    bc::Files::setReadFaultForTesting({});
    if (c.prefsReadable) {
        // The flags reached the disk: the start after that is an ordinary one.
        restart();
        LogoScene third;
        EXPECT_EQ(saveWrites(), 0u);
        EXPECT_EQ(dir.read("JsonData.text"), before);
    } else {
        EXPECT_EQ(dir.read("prefs.json"), c.prefs);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LostPrefs,
                         ::testing::Values(LostPrefsCase{"no_file", nullptr, true},
                                           LostPrefsCase{"damaged", "{\"FristSave\":1,\"INIT", true},
                                           LostPrefsCase{"flags_gone", "{\"AUDIO_VOLUME\":0.5}", true},
                                           LostPrefsCase{"unreadable", "{\"FristSave\":1}", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Flags set to 0 on purpose (the developer toggles) still make the next start a first start.
TEST_F(MarketStartup, FlagsResetOnPurposeWriteAFreshDocument) {
    writePlayersSave();
    bc::Preferences::shared().setInt("FristSave", 0);
    bc::Preferences::shared().setInt("INIT_DATA", 0);
    restart();
    LogoScene second;
    SaveData d = SaveByJson::Load<SaveData>();
    EXPECT_EQ(d.Money, 500);
    EXPECT_EQ(d.MyBombNum, 100);
    EXPECT_EQ(second.market->collectionItems_Total[1].youHave, 0);
    EXPECT_FALSE(second.market->collectionItems_Total[1].unlock);
}

struct UnreadableCase {
    const char* name;
    int error;       // what reading the save file fails with
    bool prefsLost;  // the first-start flags are gone as well
};

void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

class UnreadableSave : public MarketStartup, public ::testing::WithParamInterface<UnreadableCase> {};

// A save that is there but cannot be read is never replaced, not even by the first-start path.
TEST_P(UnreadableSave, IsNeverWrittenOverAndComesBackWhenReadable) {
    const std::string before = writePlayersSave();
    restart();
    if (GetParam().prefsLost) std::filesystem::remove(dir.file("prefs.json"));
    const int error = GetParam().error;
    bc::Files::setReadFaultForTesting(
        [&](const std::string& p) { return p == dir.file("JsonData.text") ? error : 0; });
    bc::clearLogRing();
    LogoScene second;
    second.frames(10);
    EXPECT_TRUE(logged("cannot be read"));
    // The game plays on a sound record in memory, changes included.
    ASSERT_EQ(second.market->collectionItems_Total.size(), 3u);
    SaveData d = second.save->mLoad();
    d.collectionItems_tatol[2].youHave += 1;
    EXPECT_FALSE(second.save->mSave(d));
    EXPECT_EQ(second.save->mLoad().collectionItems_tatol[2].youHave, d.collectionItems_tatol[2].youHave);
    EXPECT_EQ(saveWrites(), 0u);
    EXPECT_EQ(dir.read("JsonData.text"), before);
    EXPECT_FALSE(dir.has("JsonData.text.bad.1"));
    // Flags are set again only from a save that could be read.
    if (GetParam().prefsLost) {
        EXPECT_FALSE(bc::Preferences::shared().hasKey("FristSave"));
    }

    // Readable again: the file's record wins over the stand-in, and the stand-in's change is not
    // written over it.
    bc::Files::setReadFaultForTesting({});
    EXPECT_FALSE(second.save->mSave(d));
    EXPECT_EQ(dir.read("JsonData.text"), before);
    SaveData back = second.save->mLoad();
    EXPECT_EQ(back.Money, 777);
    EXPECT_EQ(back.MyBombNum, 42);
    EXPECT_EQ(back.collectionItems_tatol[1].youHave, 5);
    back.Money += 1;
    EXPECT_TRUE(second.save->mSave(back));
    SaveByJson::forgetCache();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 778);
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSave,
                         ::testing::Values(UnreadableCase{"no_permission", EACCES, false},
                                           UnreadableCase{"io_error", EIO, false},
                                           UnreadableCase{"no_permission_and_no_prefs", EACCES, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MarketStartup, FirstStartLeavesExactlyTheInitDataSaveDocument) {
    LogoScene logo;
    // Market first data, then InitDataSave's whole document.
    ASSERT_EQ(saveWrites(), 2u);
    SaveData expected;
    expected.Money = 500;
    expected.MyBombNum = 100;
    expected.collectionItems_tatol = logo.market->collectionItems_Total;
    EXPECT_EQ(dir.read("JsonData.text"), bc::JsonIO::dump(SaveDocument::encode(expected)));
    EXPECT_NE(writes[0].find("\"Money\":1000"), std::string::npos);

    const auto& list = logo.market->collectionItems_Total;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].introduction, "bomb");
    EXPECT_EQ(list[0].youHave, 100);  // the bomb mirrors the stock
    EXPECT_EQ(list[2].startMoney, 6390);
    for (size_t i = 0; i < list.size(); ++i) EXPECT_EQ(list[i]._ID, int(i));
    EXPECT_EQ(bc::Preferences::shared().getInt("FristSave", 0), 1);
    EXPECT_EQ(bc::Preferences::shared().getInt("INIT_DATA", 0), 1);
    EXPECT_EQ(Save::instance.get(), logo.save);
    EXPECT_EQ(CollectionManager::instance.get(), logo.market);
}

TEST_F(MarketStartup, SecondStartWritesNothingAndReadsTheSavedCollection) {
    { LogoScene first; }
    SaveData d = SaveByJson::Load<SaveData>();
    d.collectionItems_tatol[2].youHave = 5;
    d.collectionItems_tatol[2].unlock = true;
    d.Money = 77;
    ASSERT_TRUE(SaveByJson::Save(d));
    const std::string before = dir.read("JsonData.text");

    restart();
    LogoScene second;
    EXPECT_EQ(saveWrites(), 0u);
    EXPECT_EQ(dir.read("JsonData.text"), before);
    EXPECT_EQ(second.market->collectionItems_Total[2].youHave, 5);
    EXPECT_TRUE(second.market->collectionItems_Total[2].unlock);
    EXPECT_EQ(second.save->mLoad().Money, 77);
}

TEST_F(MarketStartup, FailedFirstWriteLeavesTheFlagsForTheNextStart) {
    failWrites = true;
    { LogoScene first; }
    EXPECT_FALSE(dir.has("JsonData.text"));
    EXPECT_EQ(bc::Preferences::shared().getInt("FristSave", 0), 0);
    EXPECT_EQ(bc::Preferences::shared().getInt("INIT_DATA", 0), 0);

    failWrites = false;
    restart();
    LogoScene second;
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 500);
    EXPECT_EQ(bc::Preferences::shared().getInt("FristSave", 0), 1);
}

TEST_F(MarketStartup, MissingFileAfterFirstStartRebuildsTheList) {
    { LogoScene first; }
    SaveByJson::DeleDataFile();
    restart();
    LogoScene second;
    const auto& list = second.market->collectionItems_Total;
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].youHave, 100);
    EXPECT_EQ(SaveByJson::Load<SaveData>().collectionItems_tatol.size(), 3u);
}

TEST_F(MarketStartup, HostileWeightsInTheFileFallBackToTheConfiguredOnes) {
    { LogoScene first; }
    std::string text = dir.read("JsonData.text");
    // Item 1's weight becomes infinite as a float, item 2's zero.
    text.replace(text.find("\"BronF\":0.5"), 11, "\"BronF\":1e39");
    text.replace(text.find("\"BronF\":0.25"), 12, "\"BronF\":0");
    dir.write("JsonData.text", text);
    restart();
    LogoScene second;
    const auto& list = second.market->collectionItems_Total;
    EXPECT_EQ(list[1].BronF, 0.5f);
    EXPECT_EQ(list[2].BronF, 1e-3f);
    for (const auto& it : list) {
        EXPECT_GT(it.startMoney, 0);
        EXPECT_GE(it.MoneyUpDownOffset, 0);
    }
}

TEST_F(MarketStartup, CountdownStepsPricesAndCallsTheAction) {
    LogoScene logo;
    int calls = 0;
    logo.market->SetUpdateAction([&] { ++calls; });
    // 300 hundredths at one decrement per 60 Hz frame: the step comes after about 300 frames.
    logo.frames(290);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logo.market->waiting);
    logo.frames(20);
    EXPECT_EQ(calls, 1);
    for (const auto& it : logo.market->collectionItems_Total) EXPECT_EQ(it.Money.size(), 6u);

    // Setting time to 0 from outside makes the next step come at once.
    logo.frames(2);
    logo.market->time = 0.f;
    logo.frames(2);
    EXPECT_EQ(calls, 2);
}

TEST_F(MarketStartup, ResetDateKeepsTheMarketIdle) {
    { LogoScene first; }
    restart();
    LogoScene second({item(1.f, "bomb")}, {item(0.5f, "gem")}, true);
    EXPECT_EQ(bc::Preferences::shared().getInt("INIT_DATA", 1), 0);
    EXPECT_TRUE(second.market->collectionItems_Total.empty());
    second.frames(30);
    EXPECT_FALSE(second.market->waiting);
    EXPECT_EQ(second.market->Spwan({0, 0, 0}), nullptr);
}

TEST_F(MarketStartup, DeveloperTogglesActOnTheNextFrame) {
    LogoScene logo;
    logo.save->clearData = true;
    logo.init->Reset = true;
    logo.frames(1);
    EXPECT_FALSE(dir.has("JsonData.text"));
    EXPECT_FALSE(logo.save->clearData);
    EXPECT_EQ(bc::Preferences::shared().getInt("FristSave", 1), 0);
    bc::clearLogRing();
    EXPECT_EQ(logo.save->mLoad().Money, 1000);
}

TEST_F(MarketStartup, SpawnCopiesTheChosenTemplateWithItsId) {
    auto gemTemplate = std::make_unique<bc::GameObject>("Item_TestGem");
    gemTemplate->addComponent<ItemIdProbe>();
    bc::GameObject* gem = bc::TemplateLibrary::get().add("Item_TestGem", std::move(gemTemplate));
    CollectionItem_Lit a = item(0.5f, "gem");
    a.CollectionItem = gem;
    CollectionItem_Lit b = item(0.25f, "no template yet");
    LogoScene logo({item(1.f, "bomb")}, {a, b});

    int spawned = 0, none = 0;
    for (int i = 0; i < 200; ++i) {
        bc::GameObject* o = logo.market->Spwan({2.f, 3.f, 0.f});
        if (!o) {
            ++none;
            continue;
        }
        ++spawned;
        EXPECT_EQ(o->name(), "Item_TestGem");
        EXPECT_EQ(o->getComponent<ItemIdProbe>()->ID, 1);
        EXPECT_EQ(o->transform().position().x, 2.f);
    }
    EXPECT_GT(spawned, 0);
    EXPECT_GT(none, 0);  // the record without a template gives nothing

    // The template binding survives a restart: loaded records get it back by position.
    restart();
    LogoScene second({item(1.f, "bomb")}, {a, b});
    EXPECT_EQ(second.market->collectionItems_Total[1].CollectionItem.get(), gem);
    EXPECT_NE(SaveByJson::Load<SaveData>().collectionItems_tatol.size(), 0u);
    EXPECT_NE(dir.read("JsonData.text")
                  .find("{\"instanceID\":" +
                        std::to_string(SaveDocument::instanceID(bc::Ref<bc::GameObject>(gem))) + "}"),
              std::string::npos);

    second.market->UnlockCollection(99);
    second.market->UnlockCollection(-1);
    second.market->UnlockCollection(2);
    EXPECT_TRUE(second.market->collectionItems_Total[2].unlock);
    // Templates outliving the core's bookkeeping at exit would be destroyed too late.
    bc::TemplateLibrary::get().clear();
}

}  // namespace
