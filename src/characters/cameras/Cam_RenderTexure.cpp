/*
 * Creates a texture of one camera's pixel size, makes it another camera's target and binds it for
 * display. At creation the component does this for its own two cameras and then hands the texture
 * to the raw image. Camera_B calls the static routeCamera with its own pair.
 */
#include "characters/cameras/Cam_RenderTexure.hpp"

#include "platform/core/FieldCodec.hpp"
#include "platform/core/World.hpp"
#include "platform/render/RenderService.hpp"

BC_COMPONENT(Cam_RenderTexure) {
    t.field("MainCamera", &Cam_RenderTexure::MainCamera)
        .field("RenderCamera", &Cam_RenderTexure::RenderCamera)
        .field("CameraRawImage", &Cam_RenderTexure::CameraRawImage);
}

std::shared_ptr<bc::RenderTexture> Cam_RenderTexure::routeCamera(bc::World& world,
                                                                 const bc::Camera& reference,
                                                                 bc::Camera& target, bc::Material* material) {
    auto tex = std::make_shared<bc::RenderTexture>(reference.pixelWidth(), reference.pixelHeight());
    // The target is set before the renderer check, so without a renderer only the material binding
    // is skipped.
    target.targetTexture = tex;
    auto* render = world.findService<bc::RenderService>();
    if (material && render && render->renderer()) {
        const bc::Sprite s = tex->sprite(*render->renderer());
        material->setTexture("_MainTex", &s);
    }
    return tex;
}

void Cam_RenderTexure::onCreated() {
    // Both cameras are needed; the raw image is optional.
    if (!MainCamera || !RenderCamera) return;
    m_texture = routeCamera(world(), *MainCamera, *RenderCamera, CameraRawImage_Materal.get());
    auto* render = world().findService<bc::RenderService>();
    if (CameraRawImage && render && render->renderer())
        CameraRawImage->texture = m_texture->handle(*render->renderer());
}
