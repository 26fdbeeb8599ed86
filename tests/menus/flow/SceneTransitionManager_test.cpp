/*
 * Drives scene changes one frame at a time and checks the block's alpha, the overlay's state and
 * the active scene after the steps. The fixture builds a scene without an opening fade and one
 * with it, so a change from the first to the second passes through a fade-in and then a fade-out.
 * The tests cover the plain load, the load in the background with its to-play picture, requests
 * that come during another transition, loads that fail, and the shipped template. Frame counts
 * assume 60 frames to a second of game time.
 */
#include "menus/flow/SceneTransitionManager.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "menus/SceneFolder.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/World.hpp"
#include "support/WorldTest.hpp"

namespace {

// The overlay of a scene: a canvas holding the block, the to-play picture and, when the scene
// opens with a fade-out, the BlockIn.
std::string overlay(bool blockIn, bool active) {
    // The image's stored alpha is 0 in both forms, so a scene that opens covered must get its full
    // block at run time, not from these values.
    std::string s = R"({"name": "Overlay", "active": )" + std::string(active ? "true" : "false") +
                    R"(, "components": [{"type": "Canvas", "sortingOrder": 100}], "children": [
        {"name": "Block", "components": [{"type": "UiRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                          {"type": "UiImage", "color": [0, 0, 0, 0]}]},
        {"name": "ToPlay", "active": false, "components": [{"type": "UiRect"}, {"type": "UiImage"},
                                                            {"type": "Animator", "controller": "ToPlay"}]})";
    if (blockIn) s += R"(, {"name": "BlockIn", "components": [{"type": "BlockIn"}]})";
    return s + "]}";
}

std::string scene(bool blockIn, bool overlayActive) {
    return R"({"objects": [)" + overlay(blockIn, overlayActive) + R"(,
        {"name": "Transition", "components": [{"type": "SceneTransitionManager", "Block": "Overlay/Block",
                                               "ToPalyAnim": "Overlay/ToPlay"}]}]})";
}

class SceneTransitionTest : public WithSceneFolder, public testworld::WorldTest {
  protected:
    void SetUp() override {
        // From begins with the overlay hidden and no BlockIn, so a test starts from alpha 0. To
        // begins with the overlay shown and a BlockIn, which gives it the opening fade-out.
        assets.scene("From", scene(false, false));
        assets.scene("To", scene(true, true));
        // The text breaks off inside the array: the file is there but cannot be parsed, unlike a
        // scene whose file does not exist.
        assets.scene("Broken", R"({"objects": [)");
        // The clips hold no frames because the tests read nothing but the END parameter and the
        // picture's alpha.
        assets.write("anim/ToPlay.json", R"({"parameters": {"END": false}, "default": "PLAY",
            "states": [{"name": "PLAY", "clip": {"frames": []}}, {"name": "DONE", "clip": {"frames": []}}],
            "transitions": [{"from": "PLAY", "to": "DONE", "conditions": {"END": true}}]})");
        ASSERT_TRUE(world.scenes().loadNow("From"));
        world.step();
    }

    // The instance is looked up on each call, so after a scene change these helpers read the new
    // scene's manager and block, not the old ones.
    SceneTransitionManager& stm() { return *SceneTransitionManager::instance; }
    float blockAlpha() { return stm().Block->color.a; }
    bool overlayActive() { return stm().Block->transform().parent()->gameObject().activeSelf(); }
    std::string active() { return world.scenes().activeSceneName(); }
};

TEST_F(SceneTransitionTest, LoadSceneRunsTheActionFirstThenFadesInAndChangesScene) {
    float alphaSeenByAction = -1;
    // The action records the alpha it sees. A value of 0 proves it ran before the first fade step,
    // which has already set 0.02 by the time LoadScene returns.
    stm().LoadScene("To", [&] { alphaSeenByAction = blockAlpha(); });
    EXPECT_FLOAT_EQ(alphaSeenByAction, 0.0f);
    EXPECT_TRUE(overlayActive());
    // The first step runs at once; then one step a frame (0.01 s waits are shorter than a frame).
    std::vector<float> alphas{blockAlpha()};
    while (active() == "From" && alphas.size() < 100) {
        world.step();
        // The step may have changed the scene, and blockAlpha would then read the new scene's
        // block, so the value is kept only while From is still active.
        if (active() == "From") alphas.push_back(blockAlpha());
    }
    ASSERT_EQ(active(), "To");
    // The steps grow by 0.01 each: 0.02, then 0.03 more gives 0.05, then 0.04 more gives 0.09. The
    // thirteenth adds 0.14 to 0.90 and overshoots to 1.04, which is why the block is set to 1
    // afterwards.
    const float expected[] = {0.02f, 0.05f, 0.09f, 0.14f, 0.20f, 0.27f, 0.35f,
                              0.44f, 0.54f, 0.65f, 0.77f, 0.90f, 1.04f};
    ASSERT_GE(alphas.size(), 13u);
    for (size_t i = 0; i < 13; ++i) EXPECT_NEAR(alphas[i], expected[i], 1e-4) << "step " << i;
    // Then the block at 1 for the zero wait; the load asked for in the next frame changes the
    // scene at that frame's end.
    EXPECT_EQ(alphas.size(), 14u);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
}

TEST_F(SceneTransitionTest, TheNewScenesFirstPictureIsCoveredAndTheBlockThenFadesOut) {
    stm().LoadScene("To", {});
    while (active() == "From") world.step();
    // The new scene is built but has not drawn yet; its first frame draws with the block full.
    world.step();
    EXPECT_TRUE(overlayActive());
    // The fade-out has taken its first step of 0.02 down from 1.
    EXPECT_NEAR(blockAlpha(), 0.98f, 1e-4);
    float last = blockAlpha();
    int frames = 1;
    while (overlayActive() && frames < 100) {
        world.step();
        ++frames;
        // Frames where the overlay is already hidden or the alpha has reached zero or below are
        // left out; the final value is checked after the loop.
        if (overlayActive() && blockAlpha() > 0) {
            EXPECT_LE(blockAlpha(), last);
            last = blockAlpha();
        }
    }
    EXPECT_FALSE(overlayActive());
    EXPECT_FLOAT_EQ(blockAlpha(), 0.0f);  // exactly, despite the steps' remainder
    EXPECT_TRUE(logged("aaaaaaaaaaaaaaaaa"));
    EXPECT_LT(frames, 20);
}

TEST_F(SceneTransitionTest, ASecondRequestDuringATransitionIsIgnoredActionIncluded) {
    int actions = 0;
    stm().LoadScene("To", [&] { ++actions; });
    world.step();
    stm().LoadScene("To", [&] { ++actions; });
    stm().LoadScene_Async("From", [&] { ++actions; });
    EXPECT_EQ(actions, 1);
    std::vector<float> alphas;
    while (active() == "From") {
        alphas.push_back(blockAlpha());
        // Sampling starts one frame after the request, so 0.02 is missed and the 14 values of an
        // undisturbed fade become 13. A second fade running alongside would break the count or the
        // rise.
        world.step();
    }
    // One fade: 13 rising steps, then full.
    EXPECT_EQ(alphas.size(), 13u);
    // The last value is left out of the comparison because it drops from 1.04 to 1.
    for (size_t i = 1; i + 1 < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_EQ(active(), "To");
}

TEST_F(SceneTransitionTest, BackgroundLoadHoldsActivationUntilEndAndOnePointThreeSeconds) {
    bc::Animator* anim = stm().ToPalyAnim.get();
    stm().LoadScene_Async("To", {});
    EXPECT_TRUE(anim->gameObject().activeSelf());
    // What the to-play picture shows at the end of each frame, the last one before the switch included.
    struct Probe : bc::Component {
        bc::UiImage* image = nullptr;
        float* out = nullptr;
        void onAfterFrame() override { *out = image->color.a; }
    };
    float imageAlphaAtSwitch = -1;
    auto* probe = world.createObject("Probe")->addComponent<Probe>();
    probe->image = anim->gameObject().getComponent<bc::UiImage>();
    // The probe writes into a local of the test, so the last value can be read after the switch
    // without touching the probe itself.
    probe->out = &imageAlphaAtSwitch;
    int frame = 0, endFrame = -1;
    while (active() == "From" && frame < 400) {
        world.step();
        ++frame;
        if (active() == "From" && endFrame < 0 && anim->getBool("END")) endFrame = frame;
    }
    ASSERT_EQ(active(), "To");
    ASSERT_GT(endFrame, 0);
    // 13 fade steps, the load reaching 0.9, then 1 s before "END" and 1.3 s after it.
    EXPECT_GE(endFrame, 13 + 60);
    // 1.3 s are 78 frames; the upper bound leaves two more for the load to take effect.
    EXPECT_GE(frame - endFrame, 78);
    EXPECT_LE(frame - endFrame, 80);
    // The picture must be almost faded out, but not quite, in the last frame before the switch.
    EXPECT_LE(imageAlphaAtSwitch, 0.05f);
    EXPECT_GT(imageAlphaAtSwitch, 0.0f);
}

TEST_F(SceneTransitionTest, ASceneThatDoesNotLoadFadesTheBlockOutAndFreesTheTransition) {
    struct Case {
        const char* name;
        bool async;
        const char* logPart;
    };
    const Case cases[] = {{"Nowhere", false, "Nowhere"},
                          {"Nowhere", true, "Nowhere"},
                          {"Broken", false, "Broken"},
                          {"Broken", true, "Broken"},
                          {"../To", false, "../To"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.async ? " async" : " sync"));
        // Two cases share each of the names Nowhere and Broken, so without clearing the log a
        // message from the earlier case would satisfy the later one.
        bc::clearLogRing();
        if (c.async)
            stm().LoadScene_Async(c.name, {});
        else
            stm().LoadScene(c.name, {});
        // The limit turns a transition that never ends into a failed check instead of a hang.
        for (int i = 0; i < 300 && stm().loading(); ++i) world.step();
        EXPECT_FALSE(stm().loading());
        EXPECT_EQ(active(), "From");
        EXPECT_FLOAT_EQ(blockAlpha(), 0.0f);
        EXPECT_FALSE(overlayActive());
        EXPECT_FALSE(stm().ToPalyAnim->gameObject().activeSelf());
        EXPECT_TRUE(logged(c.logPart));
    }
    // And the next request goes through.
    stm().LoadScene("To", {});
    for (int i = 0; i < 30 && active() == "From"; ++i) world.step();
    EXPECT_EQ(active(), "To");
}

TEST_F(SceneTransitionTest, ALoadDuringTheOpeningFadeOutTakesOverTheBlock) {
    stm().LoadScene("To", {});
    while (active() == "From") world.step();
    world.step();
    world.step();  // fading out now
    ASSERT_TRUE(overlayActive());
    stm().LoadScene("From", {});
    std::vector<float> alphas{blockAlpha()};
    while (active() == "To") {
        world.step();
        if (active() == "To") alphas.push_back(blockAlpha());
    }
    // One frame into To the block stood at 0.98. Starting at 0.02 shows that the new fade begins
    // from zero, and the steady rise that follows shows that the fade-out no longer pulls the
    // alpha down.
    EXPECT_FLOAT_EQ(alphas.front(), 0.02f);
    for (size_t i = 1; i + 1 < alphas.size(); ++i) EXPECT_GT(alphas[i], alphas[i - 1]);
    EXPECT_EQ(alphas.size(), 14u);
}

}  // namespace

namespace {

// Scenes that open with the block fading out and change scene through the fade can place the
// shipped template.
TEST_F(SceneTransitionTest, TheShippedTemplateOpensASceneCoveredAndFadesOut) {
    std::filesystem::create_directories(assets.path() + "/templates");
    std::filesystem::copy_file(std::string(BLASTCAVE_ASSET_DIR) + "/templates/SceneTransition.json",
                               assets.path() + "/templates/SceneTransition.json");
    // The level holds nothing but the template, so the manager, the block and the opening fade
    // checked below must come from it.
    assets.scene("Level", R"({"objects": [{"template": "SceneTransition"}]})");
    stm().LoadScene("Level", {});
    while (active() == "From") world.step();
    for (auto& e : world.scenes().lastErrors()) ADD_FAILURE() << e;
    world.step();
    ASSERT_TRUE(SceneTransitionManager::instance);
    EXPECT_TRUE(overlayActive());
    EXPECT_NEAR(blockAlpha(), 0.98f, 1e-4);
    for (int i = 0; i < 20; ++i) world.step();
    EXPECT_FALSE(overlayActive());
    // And it leads on.
    stm().LoadScene("To", {});
    for (int i = 0; i < 30 && active() == "Level"; ++i) world.step();
    EXPECT_EQ(active(), "To");
}

}  // namespace
