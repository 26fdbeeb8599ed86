#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/core/Vec3.hpp"

// A rectangle centred on its object, worked out on the first frame; nothing else asks it yet.
class LVLborder : public bc::Component {
  public:
    bc::Vec2 size;
    float X_MAX = 0, X_MIN = 0, Y_MAX = 0, Y_MIN = 0;

    void onFirstFrame() override;

    // x and y strictly inside the rectangle.
    bool checkObjInBorder(bc::Vec3 pos) const;
};
