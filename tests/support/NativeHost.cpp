// Starts the game as SDL's Android glue does from the activity: load the native library with
// dlopen (RTLD_GLOBAL, as the glue asks), find SDL_main, and call it with "app_process" as argv[0]
// followed by the arguments. Usage: native_host LIBRARY [ARGS...]
#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <vector>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: native_host LIBRARY [ARGS...]\n");
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_GLOBAL);
    if (!library) {
        std::fprintf(stderr, "native_host: %s\n", dlerror());
        return 3;
    }
    using Main = int (*)(int, char**);
    auto sdlMain = reinterpret_cast<Main>(dlsym(library, "SDL_main"));
    if (!sdlMain) {
        std::fprintf(stderr, "native_host: no SDL_main in %s\n", argv[1]);
        return 3;
    }
    char processName[] = "app_process";
    std::vector<char*> args{processName};
    for (int i = 2; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    return sdlMain(int(args.size()) - 1, args.data());
}
