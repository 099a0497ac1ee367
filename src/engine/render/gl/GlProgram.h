#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/frame/Batch.h"

namespace engine {

class GlTextures;

/// The vertex stage of every program: a `PackedVertex` placed by `uWorldToClip`.
inline constexpr std::string_view kVertexSource = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aMultiply;
layout(location = 3) in vec4 aAdd;
uniform mat4 uWorldToClip;
out vec2 vUv;
out vec4 vMultiply;
out vec4 vAdd;
void main() {
    gl_Position = uWorldToClip * vec4(aPosition, 1.0);
    vUv = aUv;
    vMultiply = aMultiply;
    vAdd = aAdd;
})";

/// The engine's one shader program, in one of its variants.
class GlProgram {
public:
    enum Output {
        ePlain,
        /// With grey and flash.
        eEffects,
        /// For the stencil: only where the texture is not transparent.
        eShape,
    };

    /// With no source of a Shader, the plain texture look-up. Throws std::runtime_error with the compiler's words.
    GlProgram(Output output, std::string_view shadeSource);
    GlProgram(const GlProgram&) = delete;
    ~GlProgram() { glDeleteProgram(mName_); }

    /// Makes it current, with the batch's textures and uniforms. A uniform that the batch does not name is zero.
    void Use(const Mat4& worldToClip, const BatchState& state, GlTextures& textures) const;

private:
    struct Uniform {
        std::string name;
        GLint location;
        GLenum type;
    };

    void FindUniforms();

    GLuint mName_ = 0;
    std::vector<Uniform> mUniforms_;
};

}  // namespace engine
