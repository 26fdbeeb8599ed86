// Must not compile inside the render library: the UI is built on the renderer, not the other way.
#include "platform/ui/Canvas.hpp"
