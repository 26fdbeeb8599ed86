#pragma once

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec3.hpp"

// Keeps the level camera at a fixed x and steps it a view height up or down when the player leaves
// the view, easing there; eases the run tilt back to level. A step falls short of a whole view by
// stepMargin, so the hero who left at one edge lands that far inside the other: below the HUD
// along the top after a step down, with room for whatever stands just above him.
class CameraFollow : public bc::Component {
  public:
    static inline bc::Ref<CameraFollow> instance;

    bc::Ref<bc::GameObject> Pos;
    bool run = true;
    float followRate = 0;
    bc::Vec3 lvls;
    float w = 0;
    float h = 0;
    float resetRate = 0.05f;
    float stepMargin = 0;  // world units; 0 steps whole views

    void onCreated() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onDestroyed() override;

    // Tilts the rig towards angle (degrees) by rate degrees.
    void RotateToAnngle(float angle, float rate);
    // The stepped target: one step (a view height less stepMargin) up or down while the player is
    // outside the view.
    bc::Vec3 checkPos(bc::Vec3 lvl);

  private:
    void follow();
    void levelTilt();
};
