#pragma once

#include <string>
#include <vector>

#include "bombs/AttackStoneGroup.hpp"
#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Vec2.hpp"
#include "platform/tiles/Tilemap.hpp"

// Stones in their own grid, linked into groups by shared row or column; the straight segments
// between consecutive stones of a group strike the characters that cross them.
class AttackStone : public bc::Component {
  public:
    bc::Ref<bc::Tilemap> AttackStoneTilmap;
    bc::LayerMask CanBeAttackLayer;
    bc::Ref<bc::GameObject> TileDestoryParticle;
    std::vector<AttackStoneGroup> linesList;
    // Material name; its "_MainTex" takes the lightning frames.
    std::string DrawLinMateral;
    bc::Color LinColor;
    int LayerOrder = 0;
    int attackPower = 1;
    // Sprite names of the lightning frames.
    std::vector<std::string> lightingTextures;
    int textureIndex = 0;
    float animationFps = 20.f;
    float fps = 0.f;
    float AttackTime = 0.5f;
    float time = 0.f;

    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onDestroyed() override;

    // Destroys every stone whose cell corner lies within r of pos.
    void checkTileMapeDestory(bc::Vec2 pos, float r);
    void RemoveFromGroup(bc::Cell pos);
    void AttackLineInit();
    void attck();
    void LRAnimation();

    static bc::Vec2 centreOf(bc::Cell c) { return {float(c.x) + 0.5f, float(c.y) + 0.5f}; }

  private:
    bc::Tilemap* grid();
    void groupStones(const bc::Tilemap& map);
    void makeStrip(AttackStoneGroup& group);
    bool m_initDone = false;
};
