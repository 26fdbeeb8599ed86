// Box2D's continuous pass asks for the time of impact of every contact whose boxes overlap, and most
// such pairs (a ball beside the tiles next to the one it rests on) cannot meet within the step. This
// definition takes the place of the library's (the dynamic linker takes the first one loaded, the
// executable's or a shared engine library's, both before Box2D; as for the step timers): pairs whose swept boxes stay further apart than the distance Box2D calls touching get
// the library's own answer for them, "separated", without its iterations; all others go to the library.
//
// Why the answer is the same: the library reports touching only after measuring, at some time of the
// step, a distance between the shapes' cores within its target; a core never leaves its swept box, so
// a gap between the boxes is a lower bound of every such distance. Its caller reads nothing but the
// state of an answer other than touching.
#include <box2d/b2_time_of_impact.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.hpp"

namespace {

using TimeOfImpact = void (*)(b2TOIOutput*, const b2TOIInput*);

TimeOfImpact libraryTimeOfImpact() {
    static const TimeOfImpact next =
        reinterpret_cast<TimeOfImpact>(dlsym(RTLD_NEXT, "_Z14b2TimeOfImpactP11b2TOIOutputPK10b2TOIInput"));
    return next;
}

struct Box {
    float lx, ly, hx, hy;
};

// Where a proxy's core can be during the sweep. A shape that does not move is boxed exactly; a moving
// one within its farthest vertex's distance from the centre of mass around the centre's straight path.
Box sweptBox(const b2DistanceProxy& p, const b2Sweep& s) {
    if (s.c0 == s.c && s.a0 == s.a) {
        Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
        auto add = [&b](b2Vec2 v) {
            b = {std::min(b.lx, v.x), std::min(b.ly, v.y), std::max(b.hx, v.x), std::max(b.hy, v.y)};
        };
        // The tiles' bodies never turn: no sine and cosine for them.
        if (s.a0 == 0) {
            const b2Vec2 shift = s.c0 - s.localCenter;
            for (int i = 0; i < p.m_count; ++i) add(p.m_vertices[i] + shift);
        } else {
            b2Transform xf;
            s.GetTransform(&xf, 0);
            for (int i = 0; i < p.m_count; ++i) add(b2Mul(xf, p.m_vertices[i]));
        }
        return b;
    }
    float r2 = 0;
    for (int i = 0; i < p.m_count; ++i) r2 = std::max(r2, (p.m_vertices[i] - s.localCenter).LengthSquared());
    const float r = std::sqrt(r2);
    return {std::min(s.c0.x, s.c.x) - r, std::min(s.c0.y, s.c.y) - r, std::max(s.c0.x, s.c.x) + r,
            std::max(s.c0.y, s.c.y) + r};
}

}  // namespace

void b2TimeOfImpact(b2TOIOutput* output, const b2TOIInput* input) {
    // The library's touching distance between the cores and its tolerance.
    const float target =
        std::max(b2_linearSlop, input->proxyA.m_radius + input->proxyB.m_radius - 3.0f * b2_linearSlop);
    const float tolerance = 0.25f * b2_linearSlop;
    const Box a = sweptBox(input->proxyA, input->sweepA), b = sweptBox(input->proxyB, input->sweepB);
    const float gap = std::max(std::max(a.lx - b.hx, b.lx - a.hx), std::max(a.ly - b.hy, b.ly - a.hy));
    // A slop's worth of room above the rounding in the library's distances.
    if (gap > target + tolerance + b2_linearSlop) {
        output->state = b2TOIOutput::e_separated;
        output->t = input->tMax;
        return;
    }
    if (TimeOfImpact next = libraryTimeOfImpact()) {
        next(output, input);
        return;
    }
    // Only a Box2D linked into the executable leaves no library to ask, and CMake builds this file
    // only against a shared one.
    static bool told = false;
    if (!told) bc::logError("physics: Box2D's time of impact not found; continuous collision is off");
    told = true;
    output->state = b2TOIOutput::e_failed;
    output->t = input->tMax;
}
