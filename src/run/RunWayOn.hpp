#pragma once
#include <string>

class GameManager;

// What the player of a run can do next. A run is never without a way on: the hero plays with the
// controls shown, or an end page shows a button that takes a press, or something is passing (the
// end-of-run slow motion, a scene change, an ad) that leads to one of those by itself.
enum class WayOn { Playing, EndPage, Passing, None };

// The current way on of the run that gm manages; why names what is missing when it is None.
WayOn runWayOn(GameManager& gm, std::string* why = nullptr);

// A watch for the soak: with BLASTCAVE_STUCK_CHECK set in the environment, a run whose way on is
// None for two seconds of unscaled game time logs one line "STUCK at frame N: why", once per
// episode, and the first frame logs every button of the scene with its screen centre
// ("button NAME X Y", fractions of the screen) for the soak's presses.
class StuckWatch {
  public:
    void frame(GameManager& gm);

  private:
    bool m_listed = false;
    bool m_reported = false;
    double m_noWaySince = -1;
};
