#pragma once

#include <string>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/LineRenderer.hpp"

class CharacterControl;

// A homing ring: a circle outline that drifts towards the player while it shrinks, turns to its end
// colour when small and becomes an explosion when smaller still. Acts only while _Move is set.
class Boss_02_Weapon : public bc::Component {
  public:
    bool _Move = false;
    bc::Ref<CharacterControl> control;
    bc::Ref<bc::GameObject> boom;
    std::string DrawLinMateral;
    int LayerOrder = 0;
    float MoveSpeedRate = 0;
    float RScaleRate = 0;
    bc::Ref<bc::GameObject> moveTarget;
    float R = 0;
    float R_change_color = 0;
    float R_end = 0;
    bc::Color color;
    bc::Color color_end;
    float intensity = 3.316925f;

    void onFirstFrame() override;
    void onFrame() override;

    void Move();
    void ToDrawCircle(bc::GameObject& t, bc::Vec3 center, float r);
    bc::LineRenderer* GetLinRenderer(bc::GameObject& t);
    bc::LineRenderer* SetLinRenderer(bc::GameObject& t);

  private:
    bc::Color bright(bc::Color c) const;
};
