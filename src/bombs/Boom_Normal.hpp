#pragma once

#include "bombs/BoomBase.hpp"

// The bomb the launcher throws: may scatter fragments when it goes off, or blast twice as wide.
class Boom_Normal : public BoomBase {
  public:
    bool Breaks = false;
    bc::Ref<bc::GameObject> BoomBreaks;
    float addForce = 0;
    int boomNum = 0;
    bool ResizeBomb = false;
    float pre_BombArea = 0;

    void onFirstFrame() override;
    // The fragment spawner that replaces EndAction when Breaks is on.
    void BoomBreak();
};
