#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/frame/Frame.h"
#include "engine/render/gl/GlProgram.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {

/// Points the vertex attributes 0 to 3 at a `PackedVertex` in the bound array buffer: position, uv, multiply, add.
void DescribePackedVertex();

/// Draws frames with OpenGL ES 3. One context must be current whenever it is made, used or destroyed.
class GlDevice {
public:
    GlDevice();
    GlDevice(const GlDevice&) = delete;
    ~GlDevice();

    /// Into a part of the window, given from its bottom left, with black around it. With a scale below 1 it is
    /// drawn that much smaller and stretched.
    void DrawToWindow(const Frame& frame, const PixelRect& area, float scale);
    /// At the screen's logical size.
    Bitmap DrawToBitmap(const Frame& frame);
    /// Of the last frame drawn, the draw calls that blended their pixels over what was there.
    int BlendedDrawCalls() const { return mBlendedDrawCalls_; }

private:
    /// Draws with a target of that size in the screen's place, and leaves the target bound.
    void DrawToStandIn(const Frame& frame, int width, int height);
    /// The screen's passes go into `screen`, or with none into that area of the window.
    void Draw(const Frame& frame, const RenderTarget* screen, const PixelRect& windowArea);
    void DrawPass(const Frame::Pass& pass, const RenderTarget* target, const PixelRect& area);
    const GlProgram& ProgramFor(const Batch& batch);
    /// Whether every pixel that the batch paints is opaque; it then needs no blending.
    bool IsOpaque(const Batch& batch);

    GlTextures mTextures_;
    /// By the source of their Shader, then by their output.
    std::map<std::string, std::array<std::shared_ptr<GlProgram>, 3>, std::less<>> mPrograms_;
    GLuint mVertexArray_ = 0;
    std::array<GLuint, 2> mBuffers_{};
    std::unique_ptr<RenderTarget> mStandIn_;
    std::vector<Pixel> mReadBack_;
    int mBlendedDrawCalls_ = 0;
};

}  // namespace engine
