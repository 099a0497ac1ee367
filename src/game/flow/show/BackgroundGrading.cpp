/*
 * Collects the background's materials as their renderers register, then tweens five shader values
 * of each towards one mood. The mood is drawn once, before the loop, so that all materials end up
 * alike.
 */
#include "game/flow/show/BackgroundGrading.h"

#include "engine/animation/tween/Tween.h"
#include "engine/render/assets/Material.h"

namespace {

struct Mood {
    float contrast, saturation, hue, tint, temperature;
};

constexpr Mood kMoods[] = {{0.95f, 1.3f, 30, -150, 5922}, {1.02f, 1.4f, 30, -63, 4722}, {1.f, 1.f, 0, 0, 5000}};
constexpr float kChangeSeconds = 3.f;

}  // namespace

void BackgroundGrading::RegisterSceneBackgroundMaterial(std::shared_ptr<Material> material) {
    // A material shared by several renderers keeps a single entry, so one sequence fades it and
    // not several at odds.
    if (material) ++mSceneBackgroundUseMaterialSaver_[material];
}

void BackgroundGrading::ChangeSceneBackgroundMaterialShaderValue() {
    const Mood& mood = kMoods[Random::Range(0, static_cast<int>(std::size(kMoods)))];
    for (const auto& [material, users] : mSceneBackgroundUseMaterialSaver_) {
        const auto change = [&](std::string_view property, float to) {
            const float from = material->properties.GetFloat(property).value_or(0.f);
            // The setter runs long after this loop, so it takes its own copy of the shared
            // pointer, which keeps the material alive.
            return Tween(&Host()).Value(from, to, kChangeSeconds, [material, property](float value) {
                material->properties.SetFloat(property, value);
            });
        };
        Tween(&Host())
            .Append(change("_Contrast", mood.contrast))
            .Join(change("_Saturation", mood.saturation))
            .Join(change("_Hue", mood.hue).Snap())
            .Join(change("_Tint", mood.tint).Snap())
            .Join(change("_Temperature", mood.temperature).Snap());
    }
}
