// The game's entry point in its shared library: SDL's Android glue loads the library and calls
// SDL_main with the activity's arguments; the desktop launcher calls it with its command line.
#include <SDL_main.h>

#include "platform/app/App.hpp"

extern "C" SDLMAIN_DECLSPEC [[gnu::visibility("default")]] int SDL_main(int argc, char* argv[]) {
    return bc::runApp(argc, argv);
}
