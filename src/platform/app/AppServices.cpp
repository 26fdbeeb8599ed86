/*
 * Gives attachRenderer an empty body, so calling it changes nothing.
 */
#include "platform/app/AppServices.hpp"

namespace bc {

void AppServices::attachRenderer(World&, Renderer*) {}

}  // namespace bc
