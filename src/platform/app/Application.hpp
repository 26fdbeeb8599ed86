#pragma once

namespace bc {

// What game code may ask of the application itself.
class Application {
  public:
    // Ends the main loop after the current frame.
    static void quit();
    static bool quitRequested();
    static void resetQuit();
    // Frames per second the loop aims for; the simulation always steps 1/60 s of unscaled time.
    static void setTargetFrameRate(int fps);
    static int targetFrameRate();
    // How many times the app went to the background (a call, another app); a run that sees it grow
    // pauses under its page. A desktop window losing its focus only stops the frames meanwhile.
    static int timesLeftFront();
    static void noteLeftFront();
};

}  // namespace bc
