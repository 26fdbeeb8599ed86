#pragma once
#include <memory>

namespace bc {

class World;
class Renderer;

// What the main loop needs from the subsystems, kept behind one seam so the loop itself stays small.
// Each hook is set by the subsystem's own app glue; a hook left empty means the subsystem is absent.
struct AppServices {
    // Hands the renderer to the world's render service (draws every frame in the render stage).
    static void attachRenderer(World& world, Renderer* renderer);
};

}  // namespace bc
