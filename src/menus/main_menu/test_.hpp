#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"

namespace bc {
class GameObject;
}

// A developer's pointer probe: keeps testObj under the pointer, in world space at z = 0.
class test_ : public bc::Component {
  public:
    bc::Ref<bc::GameObject> testObj;

    void onFrame() override;
};
