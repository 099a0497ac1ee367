/*
 * Keeps the device's copies of textures: Prepare uploads a texture on first need or its changed
 * rows later, and the binding methods go through it. A copy is shared between its Texture and the
 * list here, so FreeUnused can tell by the use count that the Texture is gone. Freeing resets the
 * copy, owner included, so a Texture that outlives this object is uploaded anew by the next one.
 */
#include "engine/render/gl/GlTextures.h"

#include <algorithm>

namespace engine {
namespace {

Pixel Premultiplied(Pixel pixel) {
    // Adding 127 rounds to the nearest value: channel 150 at alpha 100 gives 15127 / 255 = 59,
    // where plain division would give 58.
    const auto scaled = [&](int channel) { return static_cast<uint8_t>((channel * pixel.a + 127) / 255); };
    return {scaled(pixel.r), scaled(pixel.g), scaled(pixel.b), pixel.a};
}

}  // namespace

GlTextures::GlTextures() {
    glGenSamplers(static_cast<GLsizei>(mSamplers_.size()), mSamplers_.data());
    for (size_t i = 0; i < mSamplers_.size(); ++i) {
        glSamplerParameteri(mSamplers_[i], GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glSamplerParameteri(mSamplers_[i], GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // Bit 0 of the index repeats along U and bit 1 along V, which matches the sum in Bind:
        // both together pick sampler 3.
        glSamplerParameteri(mSamplers_[i], GL_TEXTURE_WRAP_S, i & 1 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
        glSamplerParameteri(mSamplers_[i], GL_TEXTURE_WRAP_T, i & 2 ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    }
}

GlTextures::~GlTextures() {
    for (const auto& texture : mAll_) Free(*texture);
    glDeleteSamplers(static_cast<GLsizei>(mSamplers_.size()), mSamplers_.data());
}

void GlTextures::Bind(int unit, const Texture* texture, bool repeatU, bool repeatV) {
    // The unit is chosen first because Prepare may bind the texture itself while uploading, and
    // that lands on the active unit.
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, Prepare(texture ? *texture : mWhite_).name);
    glBindSampler(unit, mSamplers_[repeatU + 2 * repeatV]);
}

bool GlTextures::IsOpaque(const Texture* texture) {
    return Prepare(texture ? *texture : mWhite_).opaque;
}

void GlTextures::BindAsTarget(const RenderTarget& target, bool needsStencil) {
    GlTexture& texture = Prepare(target);
    if (!texture.framebuffer) {
        glGenFramebuffers(1, &texture.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture.name, 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, texture.framebuffer);
    // Attached on the first pass that needs it and kept; the framebuffer has to be bound by now,
    // since the attachment goes to the bound one.
    if (needsStencil && !texture.stencil) {
        glGenRenderbuffers(1, &texture.stencil);
        glBindRenderbuffer(GL_RENDERBUFFER, texture.stencil);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, target.Width(), target.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, texture.stencil);
    }
}

void GlTextures::FreeUnused() {
    std::erase_if(mAll_, [](const std::shared_ptr<GlTexture>& texture) {
        if (texture.use_count() > 1) return false;
        Free(*texture);
        return true;
    });
}

GlTexture& GlTextures::Prepare(const Texture& texture) {
    std::shared_ptr<GlTexture>& uploaded = texture.mUploaded_;
    if (!uploaded || uploaded->owner != this) {
        uploaded = mAll_.emplace_back(std::make_shared<GlTexture>(GlTexture{this}));
        glGenTextures(1, &uploaded->name);
        glBindTexture(GL_TEXTURE_2D, uploaded->name);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, texture.Width(), texture.Height());
        const Bitmap& pixels = texture.Pixels();
        if (pixels.pixels.empty()) {
            UploadRows(Bitmap(texture.Width(), texture.Height()), 0, texture.Height());
        } else {
            uploaded->opaque = UploadRows(pixels, 0, pixels.height);
        }
        // They can be decoded again.
        if (!texture.mPng_.empty()) texture.mPixels_ = {};
    } else if (texture.mFirstChangedRow_ < texture.mEndChangedRow_) {
        glBindTexture(GL_TEXTURE_2D, uploaded->name);
        // Rows written opaque leave the rest as they were.
        const bool opaqueRows = UploadRows(texture.Pixels(), texture.mFirstChangedRow_, texture.mEndChangedRow_);
        // Once false, this stays false through partial uploads, even if the translucent rows were
        // overwritten; that costs some blending but leaves the picture right.
        uploaded->opaque &= opaqueRows;
    }
    texture.mFirstChangedRow_ = texture.mEndChangedRow_ = 0;
    return *uploaded;
}

bool GlTextures::UploadRows(const Bitmap& bitmap, int firstRow, int endRow) {
    Bitmap rows(bitmap.width, endRow - firstRow);
    bool opaque = true;
    for (int y = 0; y < rows.height; ++y) {
        // Rows run bottom up on the device: of 100 rows, changing 10 to 29 (endRow 30) reads row
        // 29 first and writes from device row 70.
        const Pixel* source = &bitmap.At(0, endRow - 1 - y);
        std::transform(source, source + bitmap.width, &rows.At(0, y), Premultiplied);
        opaque = opaque && std::all_of(source, source + bitmap.width, [](Pixel pixel) { return pixel.a == 255; });
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, bitmap.height - endRow, rows.width, rows.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    rows.pixels.data());
    return opaque;
}

void GlTextures::Free(GlTexture& texture) {
    // OpenGL ignores the name 0, so a texture that was never a target needs no check.
    glDeleteFramebuffers(1, &texture.framebuffer);
    glDeleteRenderbuffers(1, &texture.stencil);
    glDeleteTextures(1, &texture.name);
    texture = {};
}

}  // namespace engine
