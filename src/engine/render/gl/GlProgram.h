#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/frame/Batch.h"

namespace engine {

class GlTextures;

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
