#pragma once
#include <array>
#include <memory>

#include "platform/core/Color.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/LayerMask.hpp"
#include "platform/core/Vec3.hpp"
#include "platform/render/CameraShake.hpp"
#include "platform/render/CameraView.hpp"
#include "platform/render/RenderTexture.hpp"

namespace bc {

// An orthographic camera at its object's position, tilted by the object's rotation about z.
// Cameras draw in ascending depth; one with a target texture draws into it instead of the screen.
class Camera : public Component {
  public:
    float orthographicSize = 8.4375f;  // half the view height: 270 px at 16 px per unit
    float aspectOverride = 0;          // 0: the picture's aspect
    Color backgroundColor{0.043f, 0.039f, 0.071f, 1};
    bool clearColor = true;
    float depth = 0;
    LayerMask cullingMask;  // the object layers this camera shows
    std::shared_ptr<RenderTexture> targetTexture;

    // The camera tagged "MainCamera", else the first screen camera; null without one.
    static Camera* main();

    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    // The view as drawn this frame, shake included.
    CameraView view() const;
    // position +- right * (aspect * size) +- up * size, following the tilt.
    std::array<Vec2, 4> viewCorners() const;
    // Window pixels (origin bottom-left) to world, z = 0; the letterbox is taken into account.
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Vec3 right() const;
    Vec3 up() const;

    void shake(float intensity, float duration) { m_shake.shake(intensity, duration); }
    Vec2 shakeOffset() const { return m_shake.offset(); }

    void onFrame() override;

  private:
    CameraShake m_shake;
};

}  // namespace bc
