#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderTexture.hpp"

// A second camera that looks where the viewer's camera looks, turned by the angle between two
// portals, and renders into a texture shown by a material.
class Camera_B : public bc::Component {
  public:
    bc::Ref<bc::GameObject> playerCamera;
    bc::Ref<bc::GameObject> portal;
    bc::Ref<bc::GameObject> otherPortal;
    bc::Ref<bc::Camera> camera_b;
    bc::Ref<bc::Camera> camera_main;
    std::shared_ptr<bc::Material> cardView_Material;

    void onFirstFrame() override;
    void onFrame() override;

  private:
    std::shared_ptr<bc::RenderTexture> m_texture;
};
