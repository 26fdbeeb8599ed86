// Linked into every test program of the game: before each test the log ring is empty and the save
// file's memory copy forgotten, so no test sees what an earlier one logged or saved in memory.
#include <gtest/gtest.h>

#include "market/save/SaveByJson.hpp"
#include "platform/core/Log.hpp"

namespace {

class ResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        bc::clearLogRing();
        SaveByJson::forgetCache();
    }
};

const bool g_registered = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetEachTest);
    return true;
}();

}  // namespace
