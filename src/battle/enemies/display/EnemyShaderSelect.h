#pragma once

#include "framework/Prelude.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

/// Recolours an enemy on the hard and hell difficulties, while it is enabled.
class EnemyShaderSelect final : public Component {
public:
    enum class ShowStatus { eNormal, eHard, eHell };

    struct Config {
        void Apply(Material* material) const;

        /// Added to hue, saturation, value and alpha, where the hue lies within the range.
        Vec4 mHSVAAjust{0.f};
        float mHSVAffectRangeMin = 0.f;
        float mHSVAffectRangeMax = 1.f;
    };

    static constexpr std::string_view mNormalShader = "VelkCore/UnlitPlaneObject";
    /// Only renderers with one of these shaders take part.
    static constexpr std::array<std::string_view, 2> NormalShaders{mNormalShader, "Unlit/Transparent Cutout"};
    static constexpr std::string_view mChangeShader = "VelkCore/HSVRangeShader";

    ShowStatus CurrentStatus() const { return mRunningStatus; }
    const Config& CurrentConfig() const;
    /// Null on the normal difficulty.
    std::shared_ptr<Material> CurrentMaterial();
    OrderedMap<Handle<Renderer>, std::shared_ptr<Material>> OriginMaterials() const;

    void OnDifficultChange();
    /// To call after a change of the model, of the status, or of a config.
    void OnCheckChanged();
    void OnStatusChanged();
    void OnHSVChanged();
    /// Gives the renderers their own materials back, and forgets them.
    void Reset();

    Config mNormalConfig;
    Config mHardConfig;
    Config mHellConfig;

private:
    void OnEnable() override { OnDifficultChange(); }
    void OnDisable() override { Reset(); }
    void UpdateRenderList();
    void ReplaceMaterial();

    ShowStatus mRunningStatus = ShowStatus::eNormal;
    std::shared_ptr<Material> mHSVMaterial;
    /// Side by side.
    std::vector<Handle<Renderer>> mRenderers;
    std::vector<std::shared_ptr<Material>> mMaterials;
    bool mIsReset = false;
};
