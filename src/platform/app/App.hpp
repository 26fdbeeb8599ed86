#pragma once

namespace bc {

// Parses the command line, opens the window (or runs headless) and runs the main loop.
int runApp(int argc, char** argv);

}  // namespace bc
