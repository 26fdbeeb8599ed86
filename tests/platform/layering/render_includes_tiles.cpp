// Compiles inside the render library: it draws tile grids, and tile grids build on physics and core.
#include "platform/tiles/TileGrid.hpp"
#include "platform/core/Log.hpp"
