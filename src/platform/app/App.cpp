#include "platform/app/App.hpp"

namespace bc {
int runApp(int, char**) { return 0; }
}  // namespace bc
