#pragma once

#include "platform/core/Ref.hpp"

class LVLManager;

// Implemented by a component that wants to know the room that created it (the bosses read their
// room's rectangle). The room sets lvlmanager right after the copy is made, before its first frame.
class LVLManagerLink {
  public:
    virtual ~LVLManagerLink() = default;
    bc::Ref<LVLManager> lvlmanager;
};
