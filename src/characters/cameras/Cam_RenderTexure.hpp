#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderTexture.hpp"
#include "platform/ui/RawImage.hpp"

// Routes a camera's picture into a render texture of the main camera's pixel size, shown on a
// UI raw image and as its material's "_MainTex".
class Cam_RenderTexure : public bc::Component {
  public:
    bc::Ref<bc::Camera> MainCamera;
    bc::Ref<bc::Camera> RenderCamera;
    bc::Ref<bc::RawImage> CameraRawImage;
    std::shared_ptr<bc::Material> CameraRawImage_Materal;

    void onCreated() override;

    // A render texture of the reference camera's size made the camera's target and each
    // material's "_MainTex" (once a renderer exists to hold its pixels).
    static std::shared_ptr<bc::RenderTexture> routeCamera(bc::World& world, const bc::Camera& reference,
                                                          bc::Camera& target, bc::Material* material);

  private:
    std::shared_ptr<bc::RenderTexture> m_texture;
};
