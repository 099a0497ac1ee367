/*
 * Draws the chosen part of a texture as one quad over the whole rectangle.
 */
#include "engine/ui/graphics/RawImage.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Texture.h"

namespace engine {

void RawImage::SetNativeSize() {
    // Half the width of a 256 pixel texture gives 128.
    if (mTexture_) GetRect().SetSize(mTexture_->Size() * mUv_.Size());
}

void RawImage::BuildMesh(UiMesh& mesh) {
    mesh.UseTexture(mTexture_);
    mesh.AddQuad(GetRect().LocalRect(), mUv_, GetColor());
}

}  // namespace engine

REGISTER_CLASS(engine::RawImage, Graphic, mTexture_, mUv_);
