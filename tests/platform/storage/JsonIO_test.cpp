/*
 * Checks JsonIO in both directions: parsing within size and depth limits, and dumping to compact
 * text that reads back to the same values. Refused input must leave a null document and an error
 * text. The last test goes through readFile, which tells a file that is not there from one that
 * does not parse.
 */
#include "platform/storage/JsonIO.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "platform/core/Log.hpp"
#include "support/TempDataFolder.hpp"

using bc::JsonIO;
using nlohmann::ordered_json;

namespace {

struct ShapeCase {
    const char* name;
    std::string text;
    bool ok;
};

class JsonShape : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(JsonShape, ParsesOrRefusesCleanly) {
    const auto& c = GetParam();
    ordered_json j;
    std::string error;
    // Tight limits keep the cases small: a text may have 4096 bytes and nest 8 deep.
    bc::JsonLimits limits;
    limits.maxBytes = 4096;
    limits.maxDepth = 8;
    EXPECT_EQ(JsonIO::parse(c.text, j, &error, limits), c.ok) << error;
    if (!c.ok) {
        EXPECT_FALSE(error.empty());
        // A caller must not be left with a half-filled document after a refusal.
        EXPECT_TRUE(j.is_null());
    }
}

// Eight open brackets are just allowed and nine are not. The oversize text is valid JSON of 5002
// bytes with its quotes, so its length alone rules it out. The text of 100000 brackets breaks both
// limits and must not use up the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonShape,
    ::testing::Values(ShapeCase{"flat", R"({"a":1,"b":[1,2]})", true},
                      ShapeCase{"depth_at_limit", std::string(8, '[') + std::string(8, ']'), true},
                      ShapeCase{"depth_over_limit", std::string(9, '[') + std::string(9, ']'), false},
                      // Brackets inside strings, with escaped quotes, are text, not nesting.
                      ShapeCase{"brackets_in_string", R"({"s":"[[[[[[[[[[\"{{{{{{{{{{"})", true},
                      ShapeCase{"hostile_deep", std::string(100000, '['), false},
                      ShapeCase{"oversize", "\"" + std::string(5000, 'x') + "\"", false},
                      ShapeCase{"truncated", R"({"a":[1,2)", false}, ShapeCase{"empty", "", false},
                      ShapeCase{"garbage", "\x01\x02not json", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonIO, DumpKeepsKeyOrderAndIsCompact) {
    ordered_json j;
    j["zeta"] = 1;
    j["alpha"] = ordered_json::array({true, "x"});
    // Stored as a plain double, 0.1f would print as 0.10000000149011612. floatValue picks a number
    // that prints short.
    j["mid"] = JsonIO::floatValue(0.1f);
    EXPECT_EQ(JsonIO::dump(j), R"({"zeta":1,"alpha":[true,"x"],"mid":0.1})");
}

TEST(JsonIO, DumpOfInvalidUtf8DoesNotThrow) {
    ordered_json j;
    // The bytes ff and fe cannot occur in UTF-8, and the library's default dump throws on them.
    // The check below covers just the start of the output and leaves open what replaces them.
    j["s"] = std::string("ok\xff\xfe");
    std::string out;
    EXPECT_NO_THROW(out = JsonIO::dump(j));
    EXPECT_EQ(out.rfind("{\"s\":\"ok", 0), 0u);
}

TEST(JsonIO, FloatsReadBackToTheSameBits) {
    // Includes the edges: the largest float, negative zero, the smallest denormal and the smallest
    // normal value.
    const float values[] = {0.1f,          0.5714286f, 1.f / 3.f,  1e-3f,
                            3.4028235e38f, -0.f,       1e-45f,     123456.79f,
                            0.857f,        7.f,        0.2857143f, std::numeric_limits<float>::min()};
    for (float f : values) {
        ordered_json j = ordered_json::array({JsonIO::floatValue(f)});
        ordered_json back;
        ASSERT_TRUE(JsonIO::parse(JsonIO::dump(j), back));
        float r = back[0].get<float>();
        // Compares bits, because == would accept 0 in place of -0.
        EXPECT_EQ(std::memcmp(&r, &f, sizeof f), 0) << JsonIO::dump(j);
    }
}

TEST(JsonIO, ReadFileTellsMissingFromDamaged) {
    bc::setLogToStderr(false);
    TempDataFolder dir;
    ordered_json j;
    EXPECT_EQ(JsonIO::readFile(dir.file("none"), j), bc::JsonFileStatus::Missing);
    dir.write("bad", "{\"a\":");
    std::string error;
    // The text breaks off after the key, so the file exists but does not parse. That must be a
    // different answer from Missing and must come with an error.
    EXPECT_EQ(JsonIO::readFile(dir.file("bad"), j, &error), bc::JsonFileStatus::Damaged);
    EXPECT_FALSE(error.empty());
    dir.write("good", "{\"a\":2}");
    EXPECT_EQ(JsonIO::readFile(dir.file("good"), j), bc::JsonFileStatus::Ok);
    EXPECT_EQ(j["a"], 2);
    bc::setLogToStderr(true);
}

}  // namespace
