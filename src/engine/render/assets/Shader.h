#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/Asset.h"

namespace engine {

/// A piece of GLSL that takes the place of the plain texture look-up; docs/rendering.md says how to write one.
class Shader final : public Asset {
public:
    static constexpr std::string_view kExtension = ".glsl";
    static std::shared_ptr<Shader> Decode(AssetFile file);

    const std::string& Source() const { return mSource_; }
    /// A source that defines no `Shade` is the standard shader under a name of its own.
    bool IsStandard() const { return mStandard_; }
    /// Whether it asks where in the texture the sprite lies, which keeps different sprites from sharing a draw call.
    bool UsesRegion() const { return mUsesRegion_; }

private:
    std::string mSource_;
    bool mStandard_ = true;
    bool mUsesRegion_ = false;
};

}  // namespace engine
