#pragma once

#include <GLES3/gl3.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/render/assets/Texture.h"

namespace engine {

class GlTextures;

/// A texture's counterpart on the device. Its pixels are premultiplied, bottom row first.
struct GlTexture {
    /// Null once that device is gone.
    const GlTextures* owner = nullptr;
    GLuint name = 0;
    GLuint framebuffer = 0;
    GLuint stencil = 0;
    /// Whether every texel uploaded is opaque; false for a target, whose pixels are drawn.
    bool opaque = false;
};

/// Uploads textures when they are first needed, and frees them once their Texture is gone.
class GlTextures {
public:
    GlTextures();
    GlTextures(const GlTextures&) = delete;
    ~GlTextures();

    /// Null is plain white.
    void Bind(int unit, const Texture* texture, bool repeatU = false, bool repeatV = false);
    /// Whether every texel of the texture, uploaded if it was not yet, is opaque. Null is plain white.
    bool IsOpaque(const Texture* texture);
    /// Makes it what is drawn into and read from.
    void BindAsTarget(const RenderTarget& target, bool needsStencil);
    void FreeUnused();

private:
    GlTexture& Prepare(const Texture& texture);
    /// Returns whether every uploaded pixel is opaque.
    static bool UploadRows(const Bitmap& bitmap, int firstRow, int endRow);
    static void Free(GlTexture& texture);

    std::vector<std::shared_ptr<GlTexture>> mAll_;
    /// By repeatU + 2 * repeatV.
    std::array<GLuint, 4> mSamplers_{};
    Texture mWhite_{Bitmap(1, 1, Pixel::Of(kWhite))};
};

}  // namespace engine
