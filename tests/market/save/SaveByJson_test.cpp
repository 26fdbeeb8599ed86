/*
 * Exercises SaveByJson against a real JsonData.text in a temporary folder, checking both what a
 * load returns and what is left on disk. A typical test saves a record or writes raw text, calls
 * forgetCache so that the next load has to go to the file, then compares. Faults are injected
 * through hooks on bc::Files, which, like the remembered record, belong to the process and not to
 * a test object. Later parts feed in damaged documents from a table, where some are refused whole
 * and others lose single fields, and check that the bomb count is brought into line on loading.
 */
#include "market/save/SaveByJson.hpp"
#include "market/save/SaveDocument.hpp"
#include "platform/storage/JsonIO.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "market/save/Save.hpp"
#include "platform/core/Log.hpp"
#include "platform/storage/Files.hpp"
#include "support/TempDataFolder.hpp"
#include "support/WorldTest.hpp"

namespace {

using testworld::logged;

class SaveFileTest : public ::testing::Test {
  protected:
    // The hooks and the retry interval are set through static calls, so a value left behind would
    // reach the next test in the same process. Resetting here also covers a test that left early
    // through a failed ASSERT.
    void TearDown() override {
        bc::Files::setBeforeRenameHookForTesting({});
        bc::Files::setKeepAsideFaultForTesting({});
        bc::Files::setReadFaultForTesting({});
        SaveByJson::setHeldRetryForTesting(std::chrono::seconds(2));
    }
    // Two items chosen so that each stored field has a telling value. The stock of 7 equals the
    // bomb item's youHave, because a load from disk changes that item when the two differ, and the
    // round trip would then fail.
    static SaveData smallRecord() {
        SaveData d;
        d.Money = 1234;
        d.MyBombNum = 7;
        CollectionItem_Lit bomb;
        bomb._ID = 0;
        bomb.introduction = "Boom";
        bomb.youHave = 7;
        bomb.BronF = 1.f;
        bomb.BronF_InTotal = 0.5714286f;
        bomb.startMoney = 99;
        bomb.nowMoney = 101;
        bomb.MoneyUpDownOffset = 56;
        bomb.MoneyUpRandomRate = 0.857f;
        bomb.min = 3.f;  // never saved
        // Like min, this list is left out of the document, so the round trip expects it back
        // empty.
        bomb.Money = {1, 2, 3};
        CollectionItem_Lit gem;
        gem._ID = 1;
        // The quotes and the line break make the writer escape text; the document must hold them
        // as \" and \n.
        gem.introduction = "Red \"gem\"\nline two";
        gem.unlock = true;
        gem.youHave = 2;
        gem.BronF = 0.1f;
        // Has no short decimal form. The document is expected to carry 0.33333334, enough digits
        // to give the same float back, while 0.1f above must appear as plain 0.1.
        gem.BronF_InTotal = 1.f / 3.f;
        gem.startMoney = 6390;
        gem.nowMoney = 6000;
        gem.MoneyUpDownOffset = 912;
        gem.MoneyUpRandomRate = 0.2142857f;
        d.collectionItems_tatol = {bomb, gem};
        return d;
    }
    // Members are built in this order and destroyed in reverse, so the quiet log is in place for
    // the whole life of the folder.
    testworld::QuietLog quiet;
    TempDataFolder dir;
};

// Pins the text byte for byte: key order, no spaces, 1.0 for a whole float, MyBombNum after the
// list, and a CollectionItem object that the record itself never sets. A change in any of these
// changes the file format.
TEST_F(SaveFileTest, ExactDocumentForASmallList) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    EXPECT_EQ(
        dir.read("JsonData.text"),
        R"({"Money":1234,"collectionItems_tatol":[)"
        R"({"_ID":0,"CollectionItem":{"instanceID":0},"introduction":"Boom","unlock":false,"youHave":7,)"
        R"("BronF":1.0,"BronF_InTotal":0.5714286,"startMoney":99,"nowMoney":101,"MoneyUpDownOffset":56,)"
        R"("MoneyUpRandomRate":0.857},)"
        R"({"_ID":1,"CollectionItem":{"instanceID":0},"introduction":"Red \"gem\"\nline two","unlock":true,)"
        R"("youHave":2,"BronF":0.1,"BronF_InTotal":0.33333334,"startMoney":6390,"nowMoney":6000,)"
        R"("MoneyUpDownOffset":912,"MoneyUpRandomRate":0.2142857}],"MyBombNum":7})");
}

TEST_F(SaveFileTest, RoundTripFromDiskGivesEveryStoredFieldBack) {
    SaveData in = smallRecord();
    ASSERT_TRUE(SaveByJson::Save(in));
    SaveByJson::forgetCache();  // read the real file, not the memory copy
    SaveData out = SaveByJson::Load<SaveData>();
    EXPECT_EQ(out.Money, in.Money);
    EXPECT_EQ(out.MyBombNum, in.MyBombNum);
    // ASSERT and not EXPECT, since the loop below indexes two items and must not run on a shorter
    // list.
    ASSERT_EQ(out.collectionItems_tatol.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        const auto& a = in.collectionItems_tatol[i];
        const auto& b = out.collectionItems_tatol[i];
        EXPECT_EQ(b._ID, a._ID);
        EXPECT_EQ(b.introduction, a.introduction);
        EXPECT_EQ(b.unlock, a.unlock);
        EXPECT_EQ(b.youHave, a.youHave);
        // Compares the four bytes, which is stricter than ==, as 0.f and -0.f would differ here. A
        // float that came back one step off after the trip through decimal text fails.
        EXPECT_EQ(std::memcmp(&b.BronF, &a.BronF, 4), 0);
        EXPECT_EQ(std::memcmp(&b.BronF_InTotal, &a.BronF_InTotal, 4), 0);
        EXPECT_EQ(std::memcmp(&b.MoneyUpRandomRate, &a.MoneyUpRandomRate, 4), 0);
        EXPECT_EQ(b.startMoney, a.startMoney);
        EXPECT_EQ(b.nowMoney, a.nowMoney);
        EXPECT_EQ(b.MoneyUpDownOffset, a.MoneyUpDownOffset);
        // The bomb went in with min at 3, so 0 here shows that the field was not carried through
        // the file.
        EXPECT_EQ(b.min, 0.f);
        EXPECT_EQ(b.max, 0.f);
        EXPECT_EQ(b.startMoneyRate, 0.f);
        EXPECT_TRUE(b.Money.empty());
    }
}

TEST_F(SaveFileTest, ReadsAreServedFromMemoryAndFollowEveryWrite) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    // Taken after the save, so the count covers only the loads below: 600 rounds of two, plus one
    // before and one after the second save. None of these 1202 loads may touch the disk.
    const auto reads = bc::Files::readCount();
    for (int frame = 0; frame < 600; ++frame) {
        EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1234);
        SaveByJson::Load<SaveData>();
    }
    SaveData d = SaveByJson::Load<SaveData>();
    d.Money = 5;
    ASSERT_TRUE(SaveByJson::Save(d));
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 5);
    EXPECT_EQ(bc::Files::readCount(), reads);
}

// Two rounds, because the defaults must not be remembered quietly: the second load has to report
// the missing file again. Clearing the log in each round keeps the first message from satisfying
// the second check.
TEST_F(SaveFileTest, MissingFileGivesDefaultsLogsEveryCallAndCreatesNothing) {
    for (int i = 0; i < 2; ++i) {
        bc::clearLogRing();
        SaveData d = SaveByJson::Load<SaveData>();
        EXPECT_EQ(d.Money, 1000);
        EXPECT_EQ(d.MyBombNum, 100);
        EXPECT_TRUE(d.collectionItems_tatol.empty());
        EXPECT_TRUE(logged("ERROE,Data has been dele"));
    }
    EXPECT_FALSE(dir.has("JsonData.text"));
}

TEST_F(SaveFileTest, InterruptedWriteKeepsTheOldDocumentOnDiskAndTheNewRecordInMemory) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    const std::string before = dir.read("JsonData.text");
    // Returning false stops the write just before the rename, so the old file is never replaced
    // and Save reports failure.
    bc::Files::setBeforeRenameHookForTesting([](const std::string&) { return false; });
    SaveData d = smallRecord();
    d.Money = 1;
    EXPECT_FALSE(SaveByJson::Save(d));
    EXPECT_EQ(dir.read("JsonData.text"), before);
    // Played on from memory: what was spent stays spent until a write succeeds.
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1);
    // Memory holds 1 while the disk still holds 1234; unsaved is how a caller can see that gap.
    EXPECT_TRUE(SaveByJson::unsaved());
    bc::Files::setBeforeRenameHookForTesting({});
    // A restart after the kill reads the old document; the leftover temporary file is ignored.
    SaveByJson::forgetCache();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1234);
}

TEST_F(SaveFileTest, ABackgroundSaveIsTheGamesAtOnceAndTheFilesAfterFlush) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    SaveData d = smallRecord();
    d.MyBombNum = 6;
    EXPECT_TRUE(SaveByJson::SaveInBackground(d));
    // Read before the flush, so the new count must come from memory whether or not the disk has
    // caught up.
    EXPECT_EQ(SaveByJson::Load<SaveData>().MyBombNum, 6);
    EXPECT_TRUE(SaveByJson::flush());
    // The bomb item still says 7 while the stock is 6. That does no harm, as the expected text is
    // made from the same record.
    EXPECT_EQ(dir.read("JsonData.text"), bc::JsonIO::dump(SaveDocument::encode(d)));
    // A whole write after it keeps its own record, whatever the order the disk saw them in.
    d.Money = 5;
    EXPECT_TRUE(SaveByJson::SaveInBackground(d));
    d.Money = 6;
    // The background save of 5 may still be waiting when 6 is written directly. If it landed
    // afterwards, the file would go back to 5.
    EXPECT_TRUE(SaveByJson::Save(d));
    EXPECT_TRUE(SaveByJson::flush());
    EXPECT_EQ(dir.read("JsonData.text"), bc::JsonIO::dump(SaveDocument::encode(d)));
}

// A queued write that ran after the delete would bring the file back, so the check comes after
// flush. The second half does the same for emptying, where the file must end up with no text.
TEST_F(SaveFileTest, DeletingAfterABackgroundSaveLeavesNoFile) {
    ASSERT_TRUE(SaveByJson::SaveInBackground(smallRecord()));
    SaveByJson::DeleDataFile();
    EXPECT_TRUE(SaveByJson::flush());
    EXPECT_FALSE(dir.has("JsonData.text"));
    ASSERT_TRUE(SaveByJson::SaveInBackground(smallRecord()));
    SaveByJson::RemoveData();
    EXPECT_TRUE(SaveByJson::flush());
    EXPECT_EQ(dir.read("JsonData.text"), "");
}

TEST_F(SaveFileTest, DeleteAndEmptyTakeTheMissingPath) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    SaveByJson::RemoveData();
    // RemoveData empties the file but leaves it in place, unlike DeleDataFile below, which takes
    // it away.
    EXPECT_TRUE(dir.has("JsonData.text"));
    EXPECT_EQ(dir.read("JsonData.text"), "");
    bc::clearLogRing();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1000);
    EXPECT_TRUE(logged("ERROE,Data has been dele"));
    EXPECT_FALSE(dir.has("JsonData.text.bad.1"));  // nothing worth keeping

    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    SaveByJson::DeleDataFile();
    EXPECT_FALSE(dir.has("JsonData.text"));
    // No forgetCache is needed before this load: deleting also drops the remembered record,
    // otherwise the answer would be 7.
    EXPECT_EQ(SaveByJson::Load<SaveData>().MyBombNum, 100);
}

// The developer's record: increment, write, read back through the same file operations.
TEST_F(SaveFileTest, SaveModleTestRecordCountsUp) {
    // This record type uses the same JsonData.text, so saving it replaces the whole document; the
    // file ends as {"num":3} with no trace of SaveData.
    SaveModle_Test t = SaveByJson::Load<SaveModle_Test>();
    EXPECT_EQ(t.num, 0);
    for (int i = 1; i <= 3; ++i) {
        t.num++;
        ASSERT_TRUE(SaveByJson::Save(t));
        // Forces each round through the disk, so the count proves three real writes and reads.
        SaveByJson::forgetCache();
        t = SaveByJson::Load<SaveModle_Test>();
        EXPECT_EQ(t.num, i);
    }
    EXPECT_EQ(dir.read("JsonData.text"), R"({"num":3})");
    SaveByJson::DeleDataFile();
    EXPECT_EQ(SaveByJson::Load<SaveModle_Test>().num, 0);
}

// A second damaged document must not cost the copy of the first.
TEST_F(SaveFileTest, TwoDamagedDocumentsInARowAreBothKept) {
    // Cut off in the middle of a key; the second text only lacks its closing brace. Both contain a
    // readable Money, yet the load gives 1000, as nothing is salvaged from a document that does
    // not parse.
    const std::string first = R"({"Money":777,"collectionItems_tatol":[{"_ID":0,"you)";
    const std::string second = R"({"Money":778,"MyBombNum":4)";
    dir.write("JsonData.text", first);
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1000);
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    dir.write("JsonData.text", second);
    SaveByJson::forgetCache();  // the next start
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1000);
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    EXPECT_EQ(dir.read("JsonData.text.bad.1"), first);
    // The first copy already holds .bad.1, so the second takes the next number and does not
    // replace it.
    EXPECT_EQ(dir.read("JsonData.text.bad.2"), second);
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1234);
}

// Neither set aside nor written over: the game plays on a record in memory meanwhile.
TEST_F(SaveFileTest, DamagedDocumentThatCannotBeMovedAsideIsNotWrittenOver) {
    const std::string damaged = R"({"Money":777,"collectionItems_tatol":[{"_ID":0,"you)";
    dir.write("JsonData.text", damaged);
    // The hook returns an errno value, here as if permission for the move were denied.
    bc::Files::setKeepAsideFaultForTesting([](const std::string&) { return EACCES; });
    SaveData d = SaveByJson::Load<SaveData>();
    EXPECT_EQ(d.Money, 1000);
    EXPECT_TRUE(logged("could not be moved aside"));
    d.Money = 1500;
    // Refused because writing would destroy the only copy of the damaged text. The record is still
    // kept in memory, so the next load gives 1500.
    EXPECT_FALSE(SaveByJson::Save(d));
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1500);
    EXPECT_EQ(dir.read("JsonData.text"), damaged);
    EXPECT_FALSE(dir.has("JsonData.text.bad.1"));

    // When the move works again, the next write keeps the damaged file and writes the record.
    bc::Files::setKeepAsideFaultForTesting({});
    d.Money = 1600;
    // Save tries the move again by itself before writing; no load or restart is needed in between.
    EXPECT_TRUE(SaveByJson::Save(d));
    EXPECT_EQ(dir.read("JsonData.text.bad.1"), damaged);
    SaveByJson::forgetCache();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1600);
}

TEST_F(SaveFileTest, UnreadableFileIsNeitherReplacedNorEmptied) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    const std::string before = dir.read("JsonData.text");
    SaveByJson::forgetCache();
    // A read error is not the same as a missing file: the save may be intact, so it is held, and
    // both writing and emptying are refused.
    bc::Files::setReadFaultForTesting([](const std::string&) { return EIO; });
    bc::clearLogRing();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1000);
    EXPECT_TRUE(logged("cannot be read"));
    EXPECT_FALSE(logged("ERROE,Data has been dele"));  // the file is there
    EXPECT_TRUE(SaveByJson::isHeld());
    SaveByJson::RemoveData();
    EXPECT_FALSE(SaveByJson::Save(smallRecord()));
    EXPECT_EQ(dir.read("JsonData.text"), before);
    // With the contents unread, no earlier save is reported, even though the file exists.
    EXPECT_FALSE(SaveByJson::foundEarlierSave());
}

// Loads try a held file again now and then: a file that reads again wins, and one that turned out
// to be gone keeps the record played on meanwhile for the next write.
TEST_F(SaveFileTest, LoadsTryAHeldFileAgain) {
    ASSERT_TRUE(SaveByJson::Save(smallRecord()));
    const std::string before = dir.read("JsonData.text");
    SaveByJson::forgetCache();
    // A zero interval makes the next load try the file at once instead of waiting out the two
    // seconds.
    SaveByJson::setHeldRetryForTesting(std::chrono::milliseconds(0));
    bc::Files::setReadFaultForTesting([](const std::string&) { return EACCES; });
    SaveData d = SaveByJson::Load<SaveData>();
    d.Money = 50;
    EXPECT_FALSE(SaveByJson::Save(d));
    // The retry fails while the fault is set, so the record in memory stays in use.
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 50);
    bc::Files::setReadFaultForTesting({});
    // Once readable, the file's 1234 replaces the 50 from memory, which never reached the disk.
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 1234);
    EXPECT_TRUE(logged("can be read again"));
    EXPECT_EQ(dir.read("JsonData.text"), before);

    SaveByJson::forgetCache();
    bc::Files::setReadFaultForTesting([](const std::string&) { return EACCES; });
    // No load comes first here: Save alone must notice that the file cannot be read and refuse to
    // replace it.
    EXPECT_FALSE(SaveByJson::Save(d));
    bc::Files::setReadFaultForTesting({});
    std::filesystem::remove(dir.file("JsonData.text"));
    // The retry now finds no file at all. Nothing is left to protect, so the hold ends and 50 is
    // kept, where a plain missing file would give 1000.
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 50);
    EXPECT_FALSE(SaveByJson::isHeld());
    d.Money = 51;
    EXPECT_TRUE(SaveByJson::Save(d));
    SaveByJson::forgetCache();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, 51);
    SaveByJson::setHeldRetryForTesting(std::chrono::seconds(2));
}

// One row of the table below. The name becomes part of the test name, so it may hold only letters,
// digits and underscores.
struct DamagedCase {
    const char* name;
    // A std::string because the binary case contains a zero byte, which would end a plain C string
    // early.
    std::string text;
    bool keptAside;  // unreadable as a whole: set aside as .bad
    int money;       // what a load then gives
    int bombs;
    size_t items;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// DamagedCase. Failures then show the case name and not raw bytes.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.name;
}

// SaveFileTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class DamagedSaveFile : public SaveFileTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedSaveFile, FallsBackWithoutLosingTheFile) {
    const DamagedCase& c = GetParam();
    dir.write("JsonData.text", c.text);
    SaveData d = SaveByJson::Load<SaveData>();
    EXPECT_EQ(d.Money, c.money);
    EXPECT_EQ(d.MyBombNum, c.bombs);
    EXPECT_EQ(d.collectionItems_tatol.size(), c.items);
    // Checked both ways: a document that parses but has bad fields must not leave a .bad copy.
    EXPECT_EQ(dir.has("JsonData.text.bad.1"), c.keptAside);
    if (c.keptAside) {
        EXPECT_EQ(dir.read("JsonData.text.bad.1"), c.text);
        EXPECT_TRUE(logged("damaged"));
        // The next write makes a new file and leaves the kept copy alone.
        ASSERT_TRUE(SaveByJson::Save(d));
        EXPECT_EQ(dir.read("JsonData.text.bad.1"), c.text);
    }
    // Served from memory afterwards: the same answer, no second complaint.
    bc::clearLogRing();
    EXPECT_EQ(SaveByJson::Load<SaveData>().Money, c.money);
    EXPECT_FALSE(logged("damaged"));
}

// The brackets balance, so deep(2) gives {"Money":1,"x":[[]]}, which is valid JSON. With 100000
// levels it is the depth that gets the document refused, and Money comes back as 1000, not 1.
std::string deep(int n) {
    return R"({"Money":1,"x":)" + std::string(n, '[') + std::string(n, ']') + "}";
}

// Rows with true fail as a whole and give 1000, 100 and no items. The others parse, and each bad
// field falls back alone: 12.5 is no int, so Money is 1000, while 3.0 counts as 3. A list entry of
// the wrong type still counts as an item. 1e999 overflows even a double and sinks the document;
// 1e39 only exceeds the float range. The oversize text is valid JSON with over two million padding
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedSaveFile,
    ::testing::Values(
        DamagedCase{"truncated", R"({"Money":50,"collectionItems_tatol":[{"_ID":0,"intro)", true, 1000, 100,
                    0},
        DamagedCase{"blank", " \n", false, 1000, 100, 0},
        DamagedCase{"not_an_object", "[1,2,3]", true, 1000, 100, 0},
        DamagedCase{"binary", std::string("\x00\x01\xff\xfe", 4), true, 1000, 100, 0},
        DamagedCase{"nan_literal", R"({"Money":NaN})", true, 1000, 100, 0},
        DamagedCase{"deep_nesting", deep(100000), true, 1000, 100, 0},
        DamagedCase{"oversize", R"({"Money":1,"pad":")" + std::string(2u << 20, 'x') + "\"}", true, 1000, 100,
                    0},
        DamagedCase{
            "wrong_types",
            R"({"Money":"lots","collectionItems_tatol":[{"_ID":"x","youHave":"3","unlock":1,"BronF":"heavy"}],"MyBombNum":true})",
            false, 1000, 100, 1},
        DamagedCase{"huge_numbers",
                    R"({"Money":99999999999999999999,"collectionItems_tatol":[],"MyBombNum":-3000000000})",
                    false, 1000, 100, 0},
        DamagedCase{"fractional_ints", R"({"Money":12.5,"MyBombNum":3.0})", false, 1000, 3, 0},
        DamagedCase{"list_not_array", R"({"Money":5,"collectionItems_tatol":{"a":1},"MyBombNum":6})", false,
                    5, 6, 0},
        DamagedCase{"item_not_object",
                    R"({"Money":5,"collectionItems_tatol":[1,{"youHave":4}],"MyBombNum":6})", false, 5, 6, 2},
        DamagedCase{"number_overflow", R"({"Money":5,"collectionItems_tatol":[{"BronF":1e999}]})", true, 1000,
                    100, 0},
        // Fine as a double, infinite as a float: that field alone is refused.
        DamagedCase{"float_overflow_weight",
                    R"({"Money":5,"collectionItems_tatol":[{"BronF":1e39,"youHave":2}]})", false, 5, 100, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// The 7 is not an object, yet it still takes up position 0 as a default item. Dropping it would
// shift later items to the wrong index.
TEST_F(SaveFileTest, IllTypedItemFieldsTakeFreshDefaultsAndKeepPositions) {
    dir.write(
        "JsonData.text",
        R"({"Money":5,"collectionItems_tatol":[7,{"youHave":"3","unlock":1,"introduction":"ok","BronF":-1e39}],"MyBombNum":6})");
    SaveData d = SaveByJson::Load<SaveData>();
    ASSERT_EQ(d.collectionItems_tatol.size(), 2u);
    // Index 1 is examined because the first item's youHave follows the bomb stock, which is 6
    // here, and would not show a fresh default.
    const auto& b = d.collectionItems_tatol[1];
    EXPECT_EQ(b.youHave, 0);
    EXPECT_FALSE(b.unlock);
    EXPECT_EQ(b.introduction, "ok");
    EXPECT_EQ(b.BronF, 0.f);
    // The log has to name the refused field.
    EXPECT_TRUE(logged("youHave"));
}

}  // namespace

namespace {

// Every writer keeps the bomb record equal to the stock; a file where they differ (edited, or
// written by a faulty build) is read with the stock holding, and no count below 0.
TEST_F(SaveFileTest, LoadingAlignsTheBombRecordWithTheStock) {
    // stock goes into MyBombNum and record into the first item's youHave; wantStock is expected in
    // both after loading. With 40 and 7 both become 40; with -1 and -1 they agree but are still
    // raised to 0.
    struct Case {
        const char* what;
        int stock, record;
        int wantStock;
    };
    const Case cases[] = {{"a record of 3 over an empty stock", 0, 3, 0},
                          {"a record behind the stock", 40, 7, 40},
                          {"a stock below 0", -1, -1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData d = smallRecord();
        d.MyBombNum = c.stock;
        d.collectionItems_tatol[0].youHave = c.record;
        ASSERT_TRUE(SaveByJson::Save(d));
        // The correction belongs to reading the file, so the mismatched record must come from disk
        // and not from memory.
        SaveByJson::forgetCache();
        bc::clearLogRing();
        const SaveData read = SaveByJson::Load<SaveData>();
        EXPECT_EQ(read.MyBombNum, c.wantStock);
        EXPECT_EQ(read.collectionItems_tatol[0].youHave, c.wantStock);
        EXPECT_EQ(read.collectionItems_tatol[1].youHave, 2) << "other records keep their count";
        // Either name will do, because the value corrected differs by case: the item's count in
        // the first two, the stock itself when it is below 0.
        EXPECT_TRUE(logged("collectionItems_tatol[0].youHave") || logged("MyBombNum"));
    }
}

}  // namespace
