#include "engine/render/gl/GlDevice.h"

#include <algorithm>
#include <cstddef>

#include "engine/core/base/Log.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Shader.h"

namespace engine {
namespace {

/// The stencil's top bit marks holes, and the others count the masks around a pixel.
constexpr GLuint kHoleBit = 0x80;
constexpr GLuint kMaskBits = 0x7F;

void SetEnabled(GLenum capability, bool enabled) {
    enabled ? glEnable(capability) : glDisable(capability);
}

void DescribeAttribute(GLuint index, GLint count, GLenum type, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, type == GL_UNSIGNED_BYTE, sizeof(PackedVertex),
                          reinterpret_cast<void*>(offset));
}

bool UsesStencil(const Batch& batch) {
    return batch.state.stencil != StencilUse::eDraw || batch.state.maskDepth > 0;
}

bool IsShown(const Batch& batch) {
    return batch.state.stencil == StencilUse::eDraw || batch.state.stencil == StencilUse::eDrawAroundHoles;
}

// The bits compared are also the only ones written, so counting masks leaves the hole bit alone
// and cutting a hole leaves the count alone. Raising at depth 1 turns a count of 1 into 2 where
// the shape is drawn, batches at depth 2 then paint only there, and lowering at depth 2 brings the
// count back to 1.
void SetStencil(const Batch& batch) {
    const auto set = [](GLenum test, GLint reference, GLuint bits, GLenum change) {
        glStencilFunc(test, reference, bits);
        glStencilMask(bits);
        glStencilOp(GL_KEEP, GL_KEEP, change);
    };
    const bool shown = IsShown(batch);
    glColorMask(shown, shown, shown, shown);
    // Switching the test off also stops stencil writes, so a plain batch outside all masks needs
    // no stencil buffer.
    SetEnabled(GL_STENCIL_TEST, UsesStencil(batch));
    const GLint depth = batch.state.maskDepth;
    switch (batch.state.stencil) {
        case StencilUse::eDraw:
            return set(GL_EQUAL, depth, kMaskBits, GL_KEEP);
        case StencilUse::eRaiseMask:
            return set(GL_EQUAL, depth, kMaskBits, GL_INCR);
        case StencilUse::eLowerMask:
            return set(GL_EQUAL, depth, kMaskBits, GL_DECR);
        case StencilUse::eCutHole:
            return set(GL_ALWAYS, kHoleBit, kHoleBit, GL_REPLACE);
        case StencilUse::eDrawAroundHoles:
            // With all eight bits compared, a pixel in a hole does not match: at depth 1 it holds
            // 0x81, not 0x01.
            return set(GL_EQUAL, depth, kHoleBit | kMaskBits, GL_KEEP);
    }
}

void SetClip(const Rect& clip, const PixelRect& area) {
    const Vec2 size(area.width, area.height);
    // The edges are rounded, not the size, so clips that share an edge meet without gap or
    // overlap: in a width of 100, a border at 0.333 ends one clip at pixel 33 and starts the next
    // there.
    const glm::ivec2 min(glm::round(clip.Min() * size));
    const glm::ivec2 max(glm::round(clip.Max() * size));
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x + min.x, area.y + min.y, max.x - min.x, max.y - min.y);
}

void Clear(std::optional<Color> color, bool stencil) {
    // glClear obeys the write masks, which the last batch may have narrowed, so they are opened
    // first.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilMask(kHoleBit | kMaskBits);
    // Red at alpha 0.5 clears to (0.5, 0, 0, 0.5), the premultiplied form that the blend function
    // expects.
    if (color) glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (stencil ? GL_STENCIL_BUFFER_BIT : 0));
}

template <class T>
void Upload(GLenum buffer, const std::vector<T>& items) {
    glBufferData(buffer, static_cast<GLsizeiptr>(items.size() * sizeof(T)), items.data(), GL_STREAM_DRAW);
}

}  // namespace

void DescribePackedVertex() {
    DescribeAttribute(0, 3, GL_FLOAT, offsetof(PackedVertex, position));
    DescribeAttribute(1, 2, GL_FLOAT, offsetof(PackedVertex, uv));
    DescribeAttribute(2, 4, GL_UNSIGNED_BYTE, offsetof(PackedVertex, multiply));
    DescribeAttribute(3, 4, GL_UNSIGNED_BYTE, offsetof(PackedVertex, add));
}

GlDevice::GlDevice() {
    glGenVertexArrays(1, &mVertexArray_);
    glBindVertexArray(mVertexArray_);
    glGenBuffers(static_cast<GLsizei>(mBuffers_.size()), mBuffers_.data());
    glBindBuffer(GL_ARRAY_BUFFER, mBuffers_[0]);
    // The vertex array records this index buffer and the attributes, but not the array buffer
    // binding, which has to stay as it is for the uploads in DrawPass.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mBuffers_[1]);
    DescribePackedVertex();

    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    glFrontFace(GL_CW);
}

GlDevice::~GlDevice() {
    glDeleteBuffers(static_cast<GLsizei>(mBuffers_.size()), mBuffers_.data());
    glDeleteVertexArrays(1, &mVertexArray_);
}

void GlDevice::DrawToWindow(const Frame& frame, const PixelRect& area, float scale) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The scissor left by the last batch would cut the clear, and black has to reach the whole
    // window.
    glDisable(GL_SCISSOR_TEST);
    Clear(kBlack, false);
    if (scale >= 1.f) return Draw(frame, nullptr, area);

    const glm::ivec2 size(glm::ceil(Vec2(area.width, area.height) * scale));
    DrawToStandIn(frame, size.x, size.y);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, size.x, size.y, area.x, area.y, area.x + area.width, area.y + area.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
}

Bitmap GlDevice::DrawToBitmap(const Frame& frame) {
    DrawToStandIn(frame, Screen::kWidth, Screen::kHeight);
    // Read bottom row first into memory kept from frame to frame, then written once into the picture, top row first
    // and opaque.
    constexpr int kWidth = Screen::kWidth;
    constexpr int kHeight = Screen::kHeight;
    mReadBack_.resize(size_t(kWidth) * kHeight);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, mReadBack_.data());
    // Rows written through a pointer, not pixel by pixel onto the end of the vector, which the compiler cannot do
    // many at a time: that cost a frame of the busiest fight half a millisecond.
    Bitmap bitmap(kWidth, kHeight);
    Pixel* out = bitmap.pixels.data();
    for (int y = kHeight - 1; y >= 0; --y) {
        const Pixel* row = &mReadBack_[size_t(y) * kWidth];
        out = std::transform(row, row + kWidth, out, [](Pixel pixel) {
            pixel.a = 255;
            return pixel;
        });
    }
    return bitmap;
}

void GlDevice::DrawToStandIn(const Frame& frame, int width, int height) {
    if (!mStandIn_ || mStandIn_->Size() != Vec2(width, height))
        mStandIn_ = std::make_unique<RenderTarget>(width, height);
    Draw(frame, mStandIn_.get(), {});
    mTextures_.BindAsTarget(*mStandIn_, false);
}

void GlDevice::Draw(const Frame& frame, const RenderTarget* screen, const PixelRect& windowArea) {
    mTextures_.FreeUnused();
    mBlendedDrawCalls_ = 0;
    for (const Frame::Pass& pass : frame.Passes()) {
        const RenderTarget* target = pass.target ? pass.target.get() : screen;
        DrawPass(pass, target, target ? PixelRect{0, 0, target->Width(), target->Height()} : windowArea);
    }
}

void GlDevice::DrawPass(const Frame::Pass& pass, const RenderTarget* target, const PixelRect& area) {
    const bool usesStencil = std::ranges::any_of(pass.list.Batches(), UsesStencil);
    target ? mTextures_.BindAsTarget(*target, usesStencil) : glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(area.x, area.y, area.width, area.height);
    // The whole area is opened before the clear, which would otherwise stay inside the last
    // batch's clip.
    SetClip(BatchState::kNoClip, area);
    Clear(pass.clear, usesStencil);

    Upload(GL_ARRAY_BUFFER, pass.list.Vertices());
    Upload(GL_ELEMENT_ARRAY_BUFFER, pass.list.Indices());
    for (const Batch& batch : pass.list.Batches()) {
        // A target cannot show itself.
        if (target && batch.state.texture == target) continue;
        ProgramFor(batch).Use(pass.list.WorldToClip(), batch.state, mTextures_);
        SetClip(batch.state.clip, area);
        SetStencil(batch);
        // Asked after Use, which has already uploaded the texture of a batch with the standard
        // shader, so the question changes no texture binding before the draw.
        const bool blends = !IsOpaque(batch);
        SetEnabled(GL_BLEND, blends);
        mBlendedDrawCalls_ += blends;
        SetEnabled(GL_CULL_FACE, batch.state.hideBackFaces);
        // The offset is in bytes: a batch whose first index is 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(batch.firstIndex * sizeof(uint32_t)));
    }
}

bool GlDevice::IsOpaque(const Batch& batch) {
    // A pixel that the standard shader paints with an opaque texel and vertex is opaque, so blending it over what
    // lies beneath gives it unchanged. Another shader may make any alpha.
    return batch.opaqueVertices && !batch.state.shader && IsShown(batch) && mTextures_.IsOpaque(batch.state.texture);
}

// Programs are made on first need, one per shader source and output, so shaders with the same text
// share them. The reference into the map keeps the new program there for later batches. The plain
// one put in place of a broken one is kept the same way, so a failed compile is not tried again
// for that output.
const GlProgram& GlDevice::ProgramFor(const Batch& batch) {
    const Shader* shader = batch.state.shader;
    const GlProgram::Output output =
        !IsShown(batch) ? GlProgram::eShape : (batch.hasEffects ? GlProgram::eEffects : GlProgram::ePlain);
    std::shared_ptr<GlProgram>& program = (shader ? mPrograms_[shader->Source()] : mPrograms_[{}])[output];
    if (!program && shader) {
        Guarded(shader->Path(), [&] { program = std::make_shared<GlProgram>(output, shader->Source()); });
    }
    // A broken shader is reported once and then stands as the plain one.
    if (!program) program = std::make_shared<GlProgram>(output, "");
    return *program;
}

}  // namespace engine
