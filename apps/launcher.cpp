// The desktop program: the game itself lives in the shared library beside it.
extern "C" int SDL_main(int argc, char* argv[]);

int main(int argc, char* argv[]) {
    return SDL_main(argc, argv);
}
