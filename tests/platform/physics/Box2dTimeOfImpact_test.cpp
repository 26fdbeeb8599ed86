// Our time of impact answers a pair far apart itself and must then say what Box2D's own would: the
// continuous pass reads the time of a touching answer and only "not touching" of any other.
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>
#include <dlfcn.h>
#include <link.h>
#include <gtest/gtest.h>

#include <random>

namespace {

using TimeOfImpact = void (*)(b2TOIOutput*, const b2TOIInput*);

#ifdef BLASTCAVE_BOX2D_LINKED_IN
// Box2D built into the program (the cross builds): no time of impact of ours wraps its own.
#define SKIP_WITHOUT_OUR_TIME_OF_IMPACT() GTEST_SKIP() << "Box2D is linked in: its time of impact is the game's"
#else
#define SKIP_WITHOUT_OUR_TIME_OF_IMPACT() (void)0
#endif

constexpr const char* kSymbol = "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput";

// Box2D's own definition, wherever ours lives (this program or a shared engine library before Box2D):
// the one loaded object whose own lookup of the name finds another definition than the global one.
int findLibrary(dl_phdr_info* info, size_t, void* found) {
    if (!info->dlpi_name || !*info->dlpi_name) return 0;
    void* h = dlopen(info->dlpi_name, RTLD_LAZY | RTLD_NOLOAD);
    if (!h) return 0;
    void* f = dlsym(h, kSymbol);
    dlclose(h);
    if (!f || f == reinterpret_cast<void*>(&b2TimeOfImpact)) return 0;
    *static_cast<void**>(found) = f;
    return 1;
}

TimeOfImpact library() {
    static void* const found = [] {
        void* f = nullptr;
        dl_iterate_phdr(findLibrary, &f);
        return f;
    }();
    return reinterpret_cast<TimeOfImpact>(found);
}

b2Sweep still(b2Vec2 at) {
    b2Sweep s;
    s.localCenter.SetZero();
    s.c0 = s.c = at;
    s.a0 = s.a = 0;
    s.alpha0 = 0;
    return s;
}

b2Sweep moving(b2Vec2 from, b2Vec2 to, float a0 = 0, float a1 = 0) {
    b2Sweep s = still(from);
    s.c = to;
    s.a0 = a0;
    s.a = a1;
    return s;
}

// A shape against a unit tile in cell (0, 0) on a body at the origin, as the grid's chunk bodies are.
void expectSameAnswer(const b2Shape& moverShape, const b2Sweep& mover, const b2Sweep& tileSweep) {
    b2PolygonShape tile;
    tile.SetAsBox(0.5f, 0.5f, b2Vec2(0.5f, 0.5f), 0);
    b2TOIInput in;
    in.proxyA.Set(&moverShape, 0);
    in.proxyB.Set(&tile, 0);
    in.sweepA = mover;
    in.sweepB = tileSweep;
    in.tMax = 1;
    b2TOIOutput ours, theirs;
    b2TimeOfImpact(&ours, &in);
    library()(&theirs, &in);
    const bool oursTouch = ours.state == b2TOIOutput::e_touching;
    ASSERT_EQ(oursTouch, theirs.state == b2TOIOutput::e_touching)
        << "from (" << mover.c0.x << ", " << mover.c0.y << ") to (" << mover.c.x << ", " << mover.c.y << ")";
    if (oursTouch) {
        EXPECT_EQ(ours.t, theirs.t);
    }
}

}  // namespace

TEST(Box2dTimeOfImpact, LibraryIsReachable) {
    SKIP_WITHOUT_OUR_TIME_OF_IMPACT();
    ASSERT_NE(library(), nullptr);
    ASSERT_NE(library(), &b2TimeOfImpact);
}

TEST(Box2dTimeOfImpact, AgreesWithBox2dOnBallsPassingATile) {
    SKIP_WITHOUT_OUR_TIME_OF_IMPACT();
    ASSERT_NE(library(), nullptr);
    b2CircleShape ball;
    ball.m_radius = 0.25f;
    const b2Sweep tile = still({0, 0});
    // Falling onto it, resting on it, grazing its corner, passing just outside the touching
    // distance on each side, and far away.
    const struct {
        b2Vec2 from, to;
    } cases[] = {
        {{0.5f, 2}, {0.5f, 0.6f}},     {{0.5f, 1.26f}, {0.5f, 1.25f}},
        {{1.3f, 1.3f}, {1.1f, 1.1f}},  {{-0.26f, 3}, {-0.26f, -3}},
        {{-0.3f, 3}, {-0.3f, -3}},     {{1.2449f, 2}, {1.2449f, -1}},
        {{1.2551f, 2}, {1.2551f, -1}}, {{-2, 1.25f}, {3, 1.25f}},
        {{-2, 1.27f}, {3, 1.27f}},     {{5, 5}, {6, 6}},
        {{-40, 0.5f}, {40, 0.5f}},     {{0.5f, -0.26f}, {0.5f, -0.3f}},
    };
    for (const auto& c : cases) expectSameAnswer(ball, moving(c.from, c.to), tile);
}

TEST(Box2dTimeOfImpact, AgreesWithBox2dOnATableOfRandomSweeps) {
    SKIP_WITHOUT_OUR_TIME_OF_IMPACT();
    ASSERT_NE(library(), nullptr);
    std::mt19937 rng(20240601);
    std::uniform_real_distribution<float> pos(-1.5f, 2.5f), step(-0.6f, 0.6f), turn(-3, 3);
    b2CircleShape ball;
    ball.m_radius = 0.25f;
    b2CircleShape offCentre;
    offCentre.m_radius = 0.2f;
    offCentre.m_p.Set(0.3f, 0);
    b2PolygonShape box;
    box.SetAsBox(0.3f, 0.15f);
    for (int i = 0; i < 20000; ++i) {
        const b2Vec2 from(pos(rng), pos(rng));
        const b2Vec2 to = from + b2Vec2(step(rng), step(rng));
        const float a0 = turn(rng), a1 = a0 + step(rng);
        SCOPED_TRACE(i);
        expectSameAnswer(ball, moving(from, to), still({0, 0}));
        expectSameAnswer(offCentre, moving(from, to, a0, a1), still({0, 0}));
        expectSameAnswer(box, moving(from, to, a0, a1), still({0, 0}));
        // Both moving, as against a kinematic body.
        expectSameAnswer(ball, moving(from, to), moving({0.25f, 0}, {0.25f, 0.1f}, 0, 0.2f));
        if (HasFatalFailure()) return;
    }
}
