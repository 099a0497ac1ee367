/*
 * Wraps GLSL text as an asset, reading its two traits from the text before the bytes are moved
 * out.
 */
#include "engine/render/assets/Shader.h"

#include "engine/core/base/Strings.h"

namespace engine {

std::shared_ptr<Shader> Shader::Decode(AssetFile file) {
    auto shader = std::make_shared<Shader>();
    shader->mStandard_ = !Contains(file.bytes, "vec4 Shade(");
    shader->mUsesRegion_ = Contains(file.bytes, "uRegion");
    shader->mSource_ = std::move(file.bytes);
    return shader;
}

}  // namespace engine
