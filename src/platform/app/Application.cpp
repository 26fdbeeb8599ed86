/*
 * Holds the quit flag and the frame rate target in file-level variables shared by the whole
 * process.
 */
#include "platform/app/Application.hpp"

namespace bc {
namespace {
bool g_quit = false;
int g_fps = 60;
}  // namespace

void Application::quit() {
    g_quit = true;
}
bool Application::quitRequested() {
    return g_quit;
}
void Application::resetQuit() {
    g_quit = false;
}
void Application::setTargetFrameRate(int fps) {
    // Zero or less gives 60, and 1000 gives 240.
    g_fps = fps <= 0 ? 60 : (fps > 240 ? 240 : fps);
}
int Application::targetFrameRate() {
    return g_fps;
}

}  // namespace bc
