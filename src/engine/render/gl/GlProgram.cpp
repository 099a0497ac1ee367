/*
 * Builds one shader program from a shared vertex stage, a Shade function and the main body of the
 * chosen output, then binds it with a batch's textures and values. The constructor lists the
 * uniforms that are active after linking, and Use walks that list, so a variant sets just what it
 * needs. Names that the engine supplies itself are matched first, and the others take their values
 * from the batch's state.
 */
#include "engine/render/gl/GlProgram.h"

#include <fmt/format.h>

#include <array>
#include <stdexcept>

#include "engine/core/runtime/Time.h"
#include "engine/render/gl/GlTextures.h"

namespace engine {
namespace {

// The line directive makes compile errors count from the start of the supplied Shade source rather
// than from this head, and the version directive must stay the very first text.
constexpr std::string_view kFragmentHead = R"(#version 300 es
precision highp float;
uniform sampler2D uTexture;
uniform vec4 uRegion;
uniform float uSeconds;
in vec2 vUv;
in vec4 vMultiply;
in vec4 vAdd;
out vec4 oColor;
float Luma(vec3 rgb) { return dot(rgb, vec3(0.299, 0.587, 0.114)); }
#line 1
)";

constexpr std::string_view kPlainShade = "vec4 Shade(vec2 uv) { return texture(uTexture, uv); }";

/// By GlProgram::Output.
constexpr std::array<std::string_view, 3> kFragmentMains{
    "oColor = texel * vMultiply;",
    "texel.rgb = mix(texel.rgb, vec3(Luma(texel.rgb)), vAdd.a);"
    "oColor = texel * vMultiply + vec4(vAdd.rgb * texel.a, 0.0);",
    "if (texel.a < 0.5) discard; oColor = texel;",
};

using InfoLogGetter = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

std::string InfoLog(GLuint object, InfoLogGetter get) {
    std::array<char, 2048> text{};
    get(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

/// Returns the compiler's remarks.
std::string Attach(GLuint program, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    // The text need not end in a null character, so its length is passed along.
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    glAttachShader(program, shader);
    std::string remarks = InfoLog(shader, glGetShaderInfoLog);
    // This only marks the shader for deletion; it lives on while attached to the program.
    glDeleteShader(shader);
    return remarks;
}

// Types outside these four set nothing; a shorter type takes the leading components.
void SetUniform(GLint location, GLenum type, const Vec4& value) {
    if (type == GL_FLOAT) glUniform1fv(location, 1, &value.x);
    if (type == GL_FLOAT_VEC2) glUniform2fv(location, 1, &value.x);
    if (type == GL_FLOAT_VEC3) glUniform3fv(location, 1, &value.x);
    if (type == GL_FLOAT_VEC4) glUniform4fv(location, 1, &value.x);
}

}  // namespace

GlProgram::GlProgram(Output output, std::string_view shadeSource) : mName_(glCreateProgram()) {
    const std::string fragment = fmt::format("{}{}\nvoid main() {{ vec4 texel = Shade(vUv); {} }}", kFragmentHead,
                                             shadeSource.empty() ? kPlainShade : shadeSource, kFragmentMains[output]);
    std::string remarks = Attach(mName_, GL_VERTEX_SHADER, kVertexSource);
    remarks += Attach(mName_, GL_FRAGMENT_SHADER, fragment);
    glLinkProgram(mName_);
    GLint linked = GL_FALSE;
    glGetProgramiv(mName_, GL_LINK_STATUS, &linked);
    if (!linked) {
        remarks += InfoLog(mName_, glGetProgramInfoLog);
        // The destructor does not run when the constructor throws, so the program is deleted here.
        glDeleteProgram(mName_);
        throw std::runtime_error("the shader does not compile: " + remarks);
    }
    FindUniforms();
}

void GlProgram::FindUniforms() {
    GLint count = 0;
    glGetProgramiv(mName_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(mName_, i, static_cast<GLsizei>(name.size()), nullptr, &size, &type, name.data());
        mUniforms_.push_back({name.data(), glGetUniformLocation(mName_, name.data()), type});
    }
}

void GlProgram::Use(const Mat4& worldToClip, const BatchState& state, GlTextures& textures) const {
    glUseProgram(mName_);
    int nextUnit = 1;
    for (const auto& [name, location, type] : mUniforms_) {
        const MaterialProperties::Property* property = state.uniforms.Find(name);
        if (name == "uWorldToClip") {
            glUniformMatrix4fv(location, 1, GL_FALSE, &worldToClip[0].x);
        } else if (name == "uTexture") {
            // uTexture keeps unit 0, which a sampler uniform holds after linking, so only the
            // further samplers need a unit set, from 1 upward.
            textures.Bind(0, state.texture, state.repeatU, state.repeatV);
        } else if (name == "uRegion") {
            SetUniform(location, type, Vec4(state.region.Min(), state.region.Size()));
        } else if (name == "uSeconds") {
            glUniform1f(location, static_cast<float>(Time::RealNow()));
        } else if (type == GL_SAMPLER_2D) {
            textures.Bind(nextUnit, property ? property->texture.get() : nullptr);
            glUniform1i(location, nextUnit++);
        } else {
            // A program keeps its uniform values between uses, so without this zero the last
            // batch's value would show up here.
            SetUniform(location, type, property ? property->value : Vec4(0.f));
        }
    }
}

}  // namespace engine
