#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace bc {
template <class C>
class TypeBuilder;
}
class CharacterControl;

// A bomb: counts down its fuse while its sprite pulses ever faster, may trail a carrier or stick to
// what it touches, clicks when it lands, and explodes: fling and damage, broken tiles, shake, tint,
// sound and the explosion effect.
class BoomBase : public bc::Component {
  public:
    bc::Ref<bc::ParticleSystem> BoomP;
    float BoomArea = 0;
    bool DrawBoomArea = false;
    bc::Color BoomAreaLinColor;
    std::string BoomAreaDrawLinMateral;
    float BoomPower = 0;
    int BoomKillPower = 0;
    float Time = 0;
    int LayerOrder = 7;
    bc::Ref<CharacterControl> fireCharacter;
    bc::Ref<bc::GameObject> SP;
    bc::Color startColor;
    bc::Color endColor;
    bc::Color nowColor;
    bc::Color enemyBoomAreaColor{1, 0, 0, 1};
    bc::Ref<bc::SpriteRenderer> spriteRender;
    bc::Vec3 startScale{1.15f, 0.85f, 1};
    bc::Vec3 endScale{0.85f, 1.15f, 1};
    bc::Vec3 nowScale;
    std::function<void()> StartAction = [] {};
    std::function<void()> DruingAction = [] {};
    std::function<void()> EndAction = [] {};
    float rate = 0.05f;
    float colorRate = 0.45f;
    float scaleRate = 0.25f;
    bc::Ref<bc::GameObject> follow;
    float followRate = 0.3f;
    bool stick = false;
    bool _stickEnable = true;
    bc::LayerMask stickLayer = bc::LayerMask::none();
    bc::Ref<bc::GameObject> beStickObj;
    float x_offset = 0, y_offset = 0;
    float cam_Boom_Fx = 0.05f;
    bc::Ref<bc::CircleCollider2D> circleCollider;
    bc::Ref<bc::Rigidbody2D> rb2d;
    bool hasPlayed = false;
    int num = 0;

    // The thrower's side, taken while the thrower still exists: a thrower killed before its bomb
    // goes off must not change whom the bomb hurts. kNoThrower hurts every side.
    static constexpr int kNoThrower = -1;
    int _fireKind = kNoThrower;
    bool _fireKindTaken = false;
    // The thrower's object name, taken with its side, for what the blast says hurt a character.
    std::string _fireName;
    // Reads fireCharacter's kind now, if it is set (throwers call this right after setting it).
    void takeFireKind();

    void onFirstFrame() override;
    void onFrame() override;

    bc::Routine IBoom();
    void checkBoomArea();
    void boomAnimatorChange();
    void following();
    void stickSet();
    void playClickGroundSound();
    void ToDrawCircle(bc::GameObject& obj, bc::Vec3 center, float radius);
    bc::LineRenderer* GetLinRenderer(bc::GameObject& obj);

  protected:
    // A copy of a fragment template at pos, pushed by force in a random direction of the upper half
    // circle. The copy never scatters fragments of its own: a template naming itself (or another
    // scattering bomb) as its fragment would otherwise multiply without end. Null without a template.
    bc::GameObject* spawnFragment(const bc::GameObject* fragment, bc::Vec3 pos, float force);

  private:
    // The first collider within the probe circle on stickLayer, or null.
    bc::GameObject* touching() const;
    std::vector<bc::Vec3> m_circle;
};

// Field table, reused by the derived bombs.
void bcDescribe_BoomBase(bc::TypeBuilder<BoomBase>& t);
