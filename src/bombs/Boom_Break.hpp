#pragma once

#include "bombs/BoomBase.hpp"

// A bomb that always scatters fragments; the fragments keep the thrower their template names.
class Boom_Break : public BoomBase {
  public:
    bc::Ref<bc::GameObject> BoomBreaks;
    float addForce = 0;
    int boomNum = 0;

    void onFirstFrame() override;
    void BoomBreak();
};
