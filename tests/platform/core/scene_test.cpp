/*
 * Small JSON scenes and templates are written to a temporary asset folder, loaded through a World,
 * and the resulting objects are inspected. The fixture points the asset directory at that folder
 * and resets the shared template library and project settings, so a test writes its files first
 * and loads afterwards. Probe holds the field kinds under test, and it and Early append to one
 * shared list as they are created, which exposes lifecycle order. Mistakes inside a scene are
 * collected as errors while the rest loads; a file refused as a whole makes the load fail.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/FieldCodec.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/ObjectBuilder.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/StateDump.hpp"
#include "platform/core/World.hpp"

using namespace bc;
namespace fs = std::filesystem;

namespace {
// Shared by every world in the process, so it has to be cleared before a load whose order is
// compared.
std::vector<std::string> g_order;

// Not a component: describe supplies the JSON keys, which lets a vector of Item be read from an
// array of objects.
struct Item {
    std::string name;
    float weight = 1;
    static void describe(RecordBuilder<Item>& b) {
        b.field("name", &Item::name).field("weight", &Item::weight);
    }
};

// The defaults for count and speed are nonzero, so a refused value that left the default alone can
// be told from one that was zeroed.
struct Probe : Component {
    int count = 3;
    float speed = 0.5f;
    bool flag = false;
    std::string label;
    Vec3 offset;
    LayerMask mask;
    std::vector<Item> items;
    // In JSON, target and peer are both object paths, but peer ends up at the Probe on the named
    // object. prefab takes an object with a "template" key instead.
    Ref<GameObject> target;
    Ref<Probe> peer;
    Ref<GameObject> prefab;
    // The label is part of the entry, so the expected "probe:p" also proves that fields are filled
    // before this call.
    void onCreated() override { g_order.push_back("probe:" + label); }
};
BC_COMPONENT(Probe) {
    // These strings are the keys used in scene files and also the last part of the path in error
    // messages.
    t.field("count", &Probe::count)
        .field("speed", &Probe::speed)
        .field("flag", &Probe::flag)
        .field("label", &Probe::label)
        .field("offset", &Probe::offset)
        .field("mask", &Probe::mask)
        .field("items", &Probe::items)
        .field("target", &Probe::target)
        .field("peer", &Probe::peer)
        .field("prefab", &Probe::prefab);
}

struct Early : Component {
    void onCreated() override { g_order.push_back("early"); }
    void onFirstFrame() override { g_order.push_back("early.first"); }
};
BC_COMPONENT(Early) {
    // Lower priorities are created first, wherever the object stands in the file.
    t.createPriority(-100);
}

struct Keeper : Component {};
BC_COMPONENT(Keeper) {}

// A temporary asset folder with its own scenes and templates.
struct SceneTest : ::testing::Test {
    // The process id keeps test programs running at the same time out of each other's folders.
    // Tests within one process reuse the path, which TearDown empties.
    fs::path dir = fs::temp_directory_path() / ("bc_scene_test_" + std::to_string(::getpid()));
    void SetUp() override {
        setLogToStderr(false);
        g_order.clear();
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        setenv("BLASTCAVE_ASSET_DIR", dir.c_str(), 1);
        // The library is one instance for the whole process. Two tests write different Hud
        // templates, so one kept from an earlier test must not answer for the next.
        TemplateLibrary::get().clear();
        // A layer's number is its position in this list: Default 0, Player 1, Ground 2. The mask
        // and layer checks depend on that order.
        ProjectSettings::get().load({{"layers", {"Default", "Player", "Ground"}}, {"scenes", {"A", "B"}}});
    }
    void TearDown() override {
        unsetenv("BLASTCAVE_ASSET_DIR");
        TemplateLibrary::get().clear();
        fs::remove_all(dir);
        setLogToStderr(true);
    }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be loaded right after.
    void write(const std::string& rel, const nlohmann::json& j) { std::ofstream(dir / rel) << j.dump(); }
};
}  // namespace

TEST_F(SceneTest, FieldsReferencesAndCreationPriority) {
    write("templates/Bomb.json",
          {{"name", "Bomb"}, {"components", {{{"type", "Probe"}, {"label", "bomb"}}}}});
    // P refers to Q and Q/Child, which come later in the file, so references can be resolved only
    // once all the objects exist.
    write("scenes/A.json", {{"objects",
                             {{{"name", "P"},
                               {"layer", "Player"},
                               {"components",
                                {{{"type", "Probe"},
                                  {"count", 7},
                                  {"speed", 2.5},
                                  {"flag", true},
                                  {"label", "p"},
                                  {"offset", {1, 2, 3}},
                                  {"mask", {"Ground", "Player"}},
                                  {"items", {{{"name", "gem"}, {"weight", 0.25}}}},
                                  {"target", "Q/Child"},
                                  {"peer", "Q"},
                                  {"prefab", {{"template", "Bomb"}}}}}}},
                              {{"name", "Q"},
                               {"components", {{{"type", "Probe"}, {"label", "q"}}}},
                               {"children", {{{"name", "Child"}}}}},
                              {{"name", "E"}, {"components", {{{"type", "Early"}}}}}}}});
    World world;
    ASSERT_TRUE(world.scenes().loadNow("A"));
    EXPECT_TRUE(world.scenes().lastErrors().empty());
    EXPECT_EQ(world.scenes().activeSceneName(), "A");
    // The low priority component is created first, then file order; first frames wait for the frame.
    EXPECT_EQ(g_order, (std::vector<std::string>{"early", "probe:p", "probe:q"}));
    auto* p = world.find("P")->getComponent<Probe>();
    EXPECT_EQ(p->gameObject().layer(), 1);
    EXPECT_EQ(p->count, 7);
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_TRUE(p->flag);
    EXPECT_EQ(p->offset, (Vec3{1, 2, 3}));
    // Ground sets bit 2 and Player bit 1, so 4 + 2 = 6, whatever order the names are listed in.
    EXPECT_EQ(p->mask.value, 0b110u);
    ASSERT_EQ(p->items.size(), 1u);
    EXPECT_EQ(p->items[0].name, "gem");
    EXPECT_EQ(p->target.get(), world.find("Q/Child"));
    EXPECT_EQ(p->peer.get(), world.find("Q")->getComponent<Probe>());
    ASSERT_TRUE(p->prefab);
    // The reference leads to the template itself, not to a copy placed in the scene.
    EXPECT_TRUE(p->prefab->isTemplate());
    world.step();
    EXPECT_EQ(g_order.back(), "early.first");
}

TEST_F(SceneTest, ErrorsNameFileAndPathAndNeverCrash) {
    // Four separate mistakes: an unknown type, a misspelt key, text where a number belongs and a
    // missing template. Each must be reported on its own without stopping the others.
    write("scenes/A.json", {{"objects",
                             {{{"name", "P"},
                               {"components",
                                {{{"type", "Nope"}},
                                 {{"type", "Probe"},
                                  {"cuont", 1},
                                  {"count", "seven"},
                                  {"prefab", {{"template", "Missing"}}}}}}}}}});
    World world;
    ASSERT_TRUE(world.scenes().loadNow("A"));
    auto errors = world.scenes().lastErrors();
    // The exact count also catches a mistake that is reported twice or sets off a follow-up error.
    ASSERT_EQ(errors.size(), 4u);
    auto has = [&](const std::string& text) {
        for (auto& e : errors)
            if (e.find(text) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("assets/scenes/A.json: /objects/0/components/0/type: unknown component type \"Nope\""));
    EXPECT_TRUE(has("/objects/0/components/1/cuont: unknown field"));
    EXPECT_TRUE(has("/objects/0/components/1/count: expected a number"));
    EXPECT_TRUE(has("/objects/0/components/1/prefab: unknown template \"Missing\""));
    EXPECT_EQ(world.find("P")->getComponent<Probe>()->count, 3);  // the default stays
    // loadScene turns down a name that is not in the project's scene list, and likewise one
    // containing a path.
    EXPECT_FALSE(world.scenes().loadScene("NoSuchScene"));
    EXPECT_FALSE(world.scenes().loadScene("../A"));
}

TEST_F(SceneTest, NumbersThatDoNotFitTheirFieldAreRefusedWithFileAndPath) {
    // The int cases sit on both sides of the 32-bit limits: 2147483647 fits and 2147483648 does
    // not. Values written as doubles and as integers are both covered. For speed, 3e38 is below
    // the largest float, about 3.4e38, and 1e39 is above it.
    struct Case {
        const char* field;
        nlohmann::json value;
        bool fits;
    } cases[] = {
        {"count", 1e30, false},         {"count", -1e30, false},       {"count", 2147483648.0, false},
        {"count", -2147483649.0, false}, {"count", 2147483647, true},   {"count", -2147483648.0, true},
        {"count", 9223372036854775807LL, false}, {"speed", 1e39, false}, {"speed", 3e38, true},
        {"offset", {1, 1e300, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.value.dump());
        // Each case overwrites the same scene file and loads it into a new World, so no errors or
        // objects carry over.
        write("scenes/A.json", {{"objects", {{{"name", "P"}, {"components", {{{"type", "Probe"}, {c.field, c.value}}}}}}}});
        World world;
        ASSERT_TRUE(world.scenes().loadNow("A"));
        auto errors = world.scenes().lastErrors();
        auto* p = world.find("P")->getComponent<Probe>();
        if (c.fits) {
            EXPECT_TRUE(errors.empty());
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("assets/scenes/A.json: /objects/0/components/0/" + std::string(c.field)),
                  std::string::npos)
            << errors[0];
        EXPECT_NE(errors[0].find("does not fit the field"), std::string::npos) << errors[0];
        // The default stays.
        EXPECT_EQ(p->count, 3);
        EXPECT_FLOAT_EQ(p->speed, 0.5f);
        EXPECT_EQ(p->offset, Vec3{});
    }
}

TEST_F(SceneTest, NestingIsLimitedWithAnErrorNamingTheFile) {
    // Objects nested as deep as the limit load; one level more is refused at that level; a file
    // nested thousands deep is refused before it is parsed.
    auto nested = [](int levels) {
        // Built from the inside out: the deepest object comes first and each pass wraps it in a
        // parent. nested(3) gives L1 holding L2 holding L3.
        nlohmann::json o = {{"name", "L" + std::to_string(levels)}};
        for (int i = levels - 1; i >= 1; --i) o = {{"name", "L" + std::to_string(i)}, {"children", {o}}};
        return nlohmann::json{{"objects", {o}}};
    };
    {
        write("scenes/A.json", nested(64));
        World world;
        ASSERT_TRUE(world.scenes().loadNow("A"));
        EXPECT_TRUE(world.scenes().lastErrors().empty());
    }
    {
        write("scenes/A.json", nested(65));
        World world;
        // Too deep a branch is an error within the scene, so the load still succeeds, unlike the
        // much deeper file below.
        ASSERT_TRUE(world.scenes().loadNow("A"));
        auto errors = world.scenes().lastErrors();
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("assets/scenes/A.json: /objects/0"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find("nested more than 64 levels deep"), std::string::npos) << errors[0];
    }
    // The text is put together by hand because nlohmann's dump recurses once per level, which
    // 30000 levels could turn into a stack overflow.
    std::string deep = "{\"objects\": [";
    for (int i = 0; i < 30000; ++i) deep += "{\"name\": \"x\", \"children\": [";
    for (int i = 0; i < 30000; ++i) deep += "]}";
    deep += "]}";
    std::ofstream(dir / "scenes/B.json") << deep;
    // Searching from index 1 skips the outer brace, so the text starts at the first nested object.
    // Each level takes 27 characters, so 60000 characters open over 2200 levels and close none.
    // The depth message is still expected, although this is not valid JSON.
    std::ofstream(dir / "templates/Deep.json") << deep.substr(deep.find('{', 1), 60000);
    // Only lines from the two loads below may count towards the total.
    clearLogRing();
    World world;
    EXPECT_FALSE(world.scenes().loadNow("B"));
    EXPECT_EQ(TemplateLibrary::get().find("Deep"), nullptr);
    int said = 0;
    // The file name is part of each searched text, so a depth message that fails to name its file
    // adds nothing.
    for (auto& l : recentLogLines())
        said += (l.find("assets/scenes/B.json: nested more than") != std::string::npos) +
                (l.find("assets/templates/Deep.json: nested more than") != std::string::npos);
    EXPECT_EQ(said, 2);
}

TEST_F(SceneTest, CopiesAreDeepAndRemapInternalReferences) {
    // Paths in a template start at its root: "Arm" is the child and "." the root itself.
    write("templates/Thing.json",
          {{"name", "Thing"},
           {"components", {{{"type", "Probe"}, {"label", "root"}, {"target", "Arm"}, {"peer", "."}}}},
           {"children", {{{"name", "Arm"}, {"components", {{{"type", "Probe"}, {"label", "arm"}}}}}}}});
    World world;
    // Asking for the template reads it from the asset folder, so the file must already be written.
    GameObject* t = TemplateLibrary::get().find("Thing");
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(g_order.empty());          // templates get no lifecycle calls
    t->getComponent<Probe>()->count = 42;  // live prototype: later copies inherit the change
    GameObject* a = world.instantiate(*t, Vec3{5, 6, 0}, Quat::euler(0, 0, 90));
    // The copy does get lifecycle calls, the root before its child.
    EXPECT_EQ(g_order, (std::vector<std::string>{"probe:root", "probe:arm"}));
    auto* pa = a->getComponent<Probe>();
    EXPECT_EQ(pa->count, 42);
    // A plain field copy would still point at the template's Arm. The reference has to be moved to
    // the matching child of this copy.
    EXPECT_EQ(pa->target.get(), &a->transform().child(0)->gameObject());
    EXPECT_EQ(pa->peer.get(), pa);
    EXPECT_EQ(a->transform().position(), (Vec3{5, 6, 0}));
    EXPECT_NEAR(a->transform().eulerAngles().z, 90, 1e-3);
    // Changing the copy must leave the template's 42 alone, or later copies would inherit it.
    pa->count = 1;
    EXPECT_EQ(t->getComponent<Probe>()->count, 42);
}

TEST_F(SceneTest, LoadReplacesSceneButKeepsPersistentObjects) {
    write("scenes/A.json", {{"objects", {{{"name", "Keep"}, {"persistent", true}}, {{"name", "Gone"}}}}});
    write("scenes/B.json", {{"objects", {{{"name", "New"}}}}});
    World world;
    world.scenes().loadNow("A");
    // These must be taken while scene A is loaded. A Ref tests false once its object is destroyed,
    // where a raw pointer would dangle.
    Ref<GameObject> keep(world.find("Keep")), gone(world.find("Gone"));
    // A true result means only that the request was accepted; the switch happens in the step
    // below.
    EXPECT_TRUE(world.scenes().loadScene("B"));
    EXPECT_TRUE(gone);  // takes effect at the end of the frame
    world.step();
    EXPECT_EQ(world.scenes().activeSceneName(), "B");
    EXPECT_TRUE(keep);
    EXPECT_FALSE(gone);
    EXPECT_NE(world.find("New"), nullptr);
}

TEST_F(SceneTest, BackgroundLoadHoldsAtNinetyPercentUntilAllowed) {
    write("scenes/A.json", {{"objects", nlohmann::json::array()}});
    write("scenes/B.json", {{"objects", {{{"name", "New"}}}}});
    World world;
    world.scenes().loadNow("A");
    auto op = world.scenes().loadSceneAsync("B");
    // Set before the first step, because the load could otherwise finish and switch scenes before
    // the hold applies.
    op->allowSceneActivation = false;
    for (int i = 0; i < 5; ++i) world.step();
    // The load waits at 0.9 for as long as activation is held back, with A still the active scene.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(world.scenes().activeSceneName(), "A");
    op->allowSceneActivation = true;
    // One frame after permission is given is enough to finish the load and switch.
    world.step();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(world.scenes().activeSceneName(), "B");
    // A refused background load still returns an operation, so callers check its failed flag, not
    // for null.
    EXPECT_TRUE(world.scenes().loadSceneAsync("Nope")->failed);
}

TEST_F(SceneTest, SameStateGivesSameHash) {
    write("scenes/A.json", {{"objects", {{{"name", "P"}, {"components", {{{"type", "Probe"}}}}}}}});
    auto run = [&](int count) {
        World world;
        // The generator is global, so without the same seed the second run would start from
        // wherever the first one left it.
        Random::seed(7);
        world.scenes().loadNow("A");
        world.find("P")->getComponent<Probe>()->count = count;
        world.step();
        return stateHash(world);
    };
    EXPECT_EQ(run(1), run(1));
    // The two worlds differ only in one component field, so the hash must cover field values as
    // well as objects.
    EXPECT_NE(run(1), run(2));
}

TEST_F(SceneTest, APlacedCopyWithAddedChildrenBuildsAsTheSameObjectsWrittenOut) {
    // The template's references are paths from its root; the scene's reach into the copy by its
    // name, into the template's own children and into the ones this scene adds alike.
    write(
        "templates/Hud.json",
        {{"name", "Hud"},
         {"components", {{{"type", "Probe"}, {"label", "hud"}, {"target", "Plate/Text"}}}},
         {"children",
          {{{"name", "Plate"},
            {"children", {{{"name", "Text"}, {"components", {{{"type", "Probe"}, {"label", "text"}}}}}}}}}}});
    write("templates/Dot.json", {{"name", "Dot"}, {"components", {{{"type", "Probe"}, {"label", "dot"}}}}});
    // Boss comes before Hud in the file and points both at an added child (Banner/Count) and at
    // one from the template (Plate/Text).
    nlohmann::json boss = {{"name", "Boss"},
                           {"components",
                            {{{"type", "Probe"},
                              {"label", "boss"},
                              {"target", "Hud/Banner/Count"},
                              {"peer", "Hud/Plate/Text"}}}}};
    nlohmann::json banner = {
        {"name", "Banner"},
        {"children", {{{"name", "Count"}, {"components", {{{"type", "Probe"}, {"label", "count"}}}}}}}};
    // Early's low priority puts it first in the creation order although it is last in the file,
    // and this must hold for both forms.
    nlohmann::json after = {{"name", "After"}, {"components", {{{"type", "Early"}}}}};
    // The Probe entry on the placement changes the Probe the template already has and does not add
    // a second one: label stays "hud" and count becomes 9.
    const nlohmann::json placedScene = {{"objects",
                                         {boss,
                                          {{"template", "Hud"},
                                           {"position", {1, 2, 0}},
                                           {"components", {{{"type", "Probe"}, {"count", 9}}}},
                                           {"children", {banner, {{"template", "Dot"}, {"name", "Dot2"}}}}},
                                          after}}};
    // The template's "Plate/Text" has to be written "Hud/Plate/Text" here, since paths in a scene
    // start at the scene's top level.
    const nlohmann::json writtenScene = {
        {"objects",
         {boss,
          {{"name", "Hud"},
           {"position", {1, 2, 0}},
           {"components",
            {{{"type", "Probe"}, {"label", "hud"}, {"target", "Hud/Plate/Text"}, {"count", 9}}}},
           {"children",
            {{{"name", "Plate"},
              {"children", {{{"name", "Text"}, {"components", {{{"type", "Probe"}, {"label", "text"}}}}}}}},
             banner,
             {{"name", "Dot2"}, {"components", {{{"type", "Probe"}, {"label", "dot"}}}}}}}},
          after}}};
    // One scene name for both: the state holds the scene's name.
    auto load = [&](const nlohmann::json& scene, std::vector<std::string>& order) {
        write("scenes/A.json", scene);
        // Each load starts with an empty list, so the order copied out below belongs to this scene
        // alone.
        g_order.clear();
        // Held by pointer so that the world can be returned and both worlds stay alive for the
        // comparison.
        auto world = std::make_unique<World>();
        Random::seed(3);
        EXPECT_TRUE(world->scenes().loadNow("A"));
        EXPECT_EQ(world->scenes().lastErrors(), std::vector<std::string>{}) << scene.dump();
        order = g_order;
        return world;
    };
    std::vector<std::string> placedOrder, writtenOrder;
    auto placed = load(placedScene, placedOrder);
    auto written = load(writtenScene, writtenOrder);
    // Same objects, fields, positions and creation order: a scene may move its canvases into
    // templates without a change of behaviour.
    EXPECT_EQ(placedOrder, writtenOrder);
    // The dump is compared before the hash because a mismatch in it shows which part differs.
    EXPECT_EQ(dumpState(*placed), dumpState(*written));
    EXPECT_EQ(stateHash(*placed), stateHash(*written));
    GameObject* hud = placed->find("Hud");
    ASSERT_NE(hud, nullptr);
    // The template's own child comes first and the added ones follow in file order: Plate, Banner,
    // Dot2.
    ASSERT_EQ(hud->transform().childCount(), 3);
    EXPECT_EQ(hud->transform().child(1)->gameObject().name(), "Banner");
    auto* bossProbe = placed->find("Boss")->getComponent<Probe>();
    EXPECT_EQ(bossProbe->target.get(), placed->find("Hud/Banner/Count"));
    EXPECT_EQ(bossProbe->peer.get(), placed->find("Hud/Plate/Text")->getComponent<Probe>());
    auto* hudProbe = hud->getComponent<Probe>();
    EXPECT_EQ(hudProbe->count, 9);
    EXPECT_EQ(hudProbe->target.get(), placed->find("Hud/Plate/Text"));  // the copy's, not the template's
    EXPECT_FALSE(hudProbe->target->isTemplate());
}

TEST_F(SceneTest, ABadPlacementIsLoggedWithFileAndPathAndTheRestOfTheSceneLoads) {
    write("templates/Hud.json", {{"name", "Hud"}, {"children", {{{"name", "Plate"}}}}});
    // The text stops after a comma, so the file exists but cannot be parsed.
    std::ofstream(dir / "templates/Broken.json") << "{\"name\": \"Broken\", ";
    struct Case {
        nlohmann::json placement;
        std::string error;
        bool placed;  // the copy is there despite the error
    };
    // Brace depth matters here: three braces after "children" make an array holding one object,
    // two make a bare object. The "expected an array" cases rely on the bare form.
    const Case cases[] = {
        {{{"template", "Missing"}, {"children", {{{"name", "Extra"}}}}},
         "/objects/0: unknown template \"Missing\" (no assets/templates/Missing.json)",
         false},
        {{{"template", "Broken"}}, "assets/templates/Broken.json: not valid JSON", false},
        {{{"template", "../Hud"}}, "/objects/0: bad template name \"../Hud\"", false},
        {{{"template", 5}}, "/objects/0/template: expected a template name", false},
        {{{"template", "Hud"}, {"children", {{"name", "Extra"}}}},
         "/objects/0/children: expected an array",
         true},
        {{{"template", "Hud"}, {"components", {{"type", "Probe"}}}},
         "/objects/0/components: expected an array",
         true},
        {{{"template", "Hud"}, {"children", {{{"template", "Missing"}}}}},
         "/objects/0/children/0: unknown template \"Missing\"",
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.placement.dump());
        write("scenes/A.json", {{"objects", {c.placement, {{"name", "Next"}}}}});
        World world;
        ASSERT_TRUE(world.scenes().loadNow("A"));
        auto errors = world.scenes().lastErrors();
        // Exactly one error: a placement whose template is missing does not also complain about
        // the children it lists.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("assets/"), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        EXPECT_NE(world.find("Next"), nullptr);
        // Extra must not appear in any case: children of a refused placement are dropped with it,
        // and a bare object in place of an array adds nothing.
        EXPECT_EQ(world.find("Extra"), nullptr);
        // A bad template name or file removes the whole copy, while a mistake in what is added to
        // it leaves the copy standing.
        EXPECT_EQ(world.find("Hud") != nullptr, c.placed);
        world.step();
    }
}
