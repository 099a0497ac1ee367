#pragma once

#include "engine/ui/graphics/Graphic.h"

namespace engine {

/// Shows a whole texture, such as a camera's render target, or a part of one.
class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& GetTexture() const { return mTexture_; }
    void SetTexture(std::shared_ptr<Texture> texture) { ChangeMesh(mTexture_, std::move(texture)); }
    /// The part that is shown; beyond 0 to 1 the texture repeats.
    const Rect& Uv() const { return mUv_; }
    void SetUv(Rect uv) { ChangeMesh(mUv_, uv); }

    /// Makes the rectangle a unit for each pixel that is shown.
    void SetNativeSize();

protected:
    void BuildMesh(UiMesh& mesh) override;

private:
    friend Reflect<RawImage>;

    std::shared_ptr<Texture> mTexture_;
    Rect mUv_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine
