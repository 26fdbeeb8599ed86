// SDL's Android activity loads libblastcave.so and calls SDL_main with the activity's arguments.
#include <SDL_main.h>

#include "platform/app/App.hpp"

extern "C" int SDL_main(int argc, char* argv[]) {
    return bc::runApp(argc, argv);
}
