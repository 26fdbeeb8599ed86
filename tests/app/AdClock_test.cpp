// Simulated ads keep the game's clock in a headless run: the same seed and input give the same run
// whether screenshots slow it down or not.
#include <gtest/gtest.h>

#include "app/SaveFolderProcess.hpp"

using namespace gametest;

namespace {

const std::string kRoot = std::string(BLASTCAVE_ASSET_DIR) + "/..";

// Out of bombs in the test level: the offer, its ad, watched to the end and closed; then a skill
// without the money for it and its ad (docs/ads_shots.input).
std::string adFlow(const std::string& extra, SavedFolder& folder) {
    RunResult r = runGame("--headless --scene PlayTest --seed 4 --frames 560 --input " + kRoot +
                              "/docs/ads_shots.input " + extra,
                          folder.env());
    EXPECT_EQ(r.status, 0) << r.err;
    const std::string line = lastLine(r.out);
    const size_t at = line.find("state=");
    return at == std::string::npos ? line : line.substr(at);
}

TEST(AdClock, AnAdFlowEndsInTheSameStateAtAnySpeed) {
    SavedFolder plain, slowed;
    ASSERT_TRUE(plain.seed(10, 0));
    ASSERT_TRUE(slowed.seed(10, 0));
    const std::string fast = adFlow("", plain);
    std::string shots;
    for (int f = 20; f < 560; f += 60)
        shots +=
            " --screenshot-at " + std::to_string(f) + " " + slowed.dir + "/s" + std::to_string(f) + ".png";
    EXPECT_EQ(adFlow(shots, slowed), fast);
    // The ad was watched: its fifty bombs are in both saves.
    EXPECT_EQ(plain.save()["MyBombNum"], 50);
    EXPECT_EQ(slowed.save()["MyBombNum"], 50);
}

}  // namespace
