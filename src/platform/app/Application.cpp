/*
 * Keeps the loop's process-wide state; only the count of departures is atomic, since another
 * thread raises it.
 */
#include "platform/app/Application.hpp"

#include <atomic>

namespace bc {
namespace {
bool g_quit = false;
int g_fps = 60;
std::atomic<int> g_leftFront{0};  // the event watch counts from SDL's thread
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
    // Zero or less becomes 60, so dividing by the rate is never by zero; 1000 becomes 240.
    g_fps = fps <= 0 ? 60 : (fps > 240 ? 240 : fps);
}
int Application::targetFrameRate() {
    return g_fps;
}
int Application::timesLeftFront() {
    return g_leftFront;
}
void Application::noteLeftFront() {
    ++g_leftFront;
}

}  // namespace bc
