#pragma once
// The abilities are a handful of lines each; they share this header.

#include "characters/StateData.hpp"
#include "platform/core/Ref.hpp"

namespace Fernkit {

// Standing: faces and starts running with the input, starts a jump.
class Idle : public StateData {
  public:
    bc::Ref<CharacterControl> c;
    void OnEnter(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
    void UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

// Running: faces the input, stops running without it, and keeps the running dust going.
class Move : public StateData {
  public:
    bc::Ref<CharacterControl> c;
    void OnEnter(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
    void UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
    void OnExit(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

// Rising: turns to falling once the character comes down.
class Jump : public StateData {
  public:
    void UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

// Falling: grounded once the character stands again after a jump.
class Landing : public StateData {
  public:
    void UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

// Landed: clears the cycle's parameters and puffs the landing dust under the character.
class Landed : public StateData {
  public:
    bc::Ref<CharacterControl> c;
    void OnEnter(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
    void UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

// In the air: shows the wall slide while the character slides (the WALLSLIDE parameter), and
// clears FALL when a wall jump carries it up again.
class WallSlide : public StateData {
  public:
    void UpdateAbility(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

// The money-pickup sparkle hides itself when its one-shot state ends.
class TakeMoneyPlay : public StateData {
  public:
    void OnExit(CharacterState& s, bc::Animator& a, const bc::AnimatorStateInfo& i) override;
};

}  // namespace Fernkit
