/*
 * Swaps the materials of an enemy's renderers for one shared recolouring material on hard and
 * hell, and puts the originals back on disable. Enabling turns the stage's difficulty into a
 * status; from there a change collects the renderers if none are held, writes the current config
 * into the shared material and hands that out. The two lists are the record of the original
 * materials, so they are cleared only after those have been set back.
 */
#include "battle/enemies/display/EnemyShaderSelect.h"

#include "data/stages/StageData.h"
#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Shader.h"
#include "game/flow/CurrentBattle.h"

void EnemyShaderSelect::Config::Apply(Material* material) const {
    if (!material) return;
    material->properties.SetVector("_HSVAAdjust", mHSVAAjust);
    material->properties.SetFloat("_HSVRangeMin", mHSVAffectRangeMin);
    material->properties.SetFloat("_HSVRangeMax", mHSVAffectRangeMax);
}

const EnemyShaderSelect::Config& EnemyShaderSelect::CurrentConfig() const {
    // OnHSVChanged never shows the normal config: CurrentMaterial is null for that status, and
    // Apply returns on null.
    if (mRunningStatus == ShowStatus::eNormal) return mNormalConfig;
    return mRunningStatus == ShowStatus::eHard ? mHardConfig : mHellConfig;
}

std::shared_ptr<Material> EnemyShaderSelect::CurrentMaterial() {
    if (mRunningStatus == ShowStatus::eNormal) return nullptr;
    // Made at the first need and then kept, so a switch between hard and hell only rewrites its
    // properties.
    if (!mHSVMaterial) {
        mHSVMaterial = std::make_shared<Material>();
        mHSVMaterial->shader = Assets::Load<Shader>(mChangeShader);
    }
    return mHSVMaterial;
}

OrderedMap<Handle<Renderer>, std::shared_ptr<Material>> EnemyShaderSelect::OriginMaterials() const {
    OrderedMap<Handle<Renderer>, std::shared_ptr<Material>> origins;
    for (size_t i = 0; i < mRenderers.size(); ++i) {
        if (mRenderers[i]) origins[mRenderers[i]] = mMaterials[i];
    }
    return origins;
}

void EnemyShaderSelect::OnDifficultChange() {
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    mRunningStatus = ShowStatus::eNormal;
    if (stage && stage->mStageDf_ == StageDifficulty::eHard) mRunningStatus = ShowStatus::eHard;
    if (stage && stage->mStageDf_ == StageDifficulty::eHell) mRunningStatus = ShowStatus::eHell;
    OnStatusChanged();
}

void EnemyShaderSelect::OnCheckChanged() {
    // UpdateRenderList does not search while it holds renderers, so without this flag those of a
    // changed model would be missed.
    mIsReset = true;
    OnStatusChanged();
}

void EnemyShaderSelect::OnStatusChanged() {
    UpdateRenderList();
    OnHSVChanged();
}

void EnemyShaderSelect::OnHSVChanged() {
    CurrentConfig().Apply(CurrentMaterial().get());
    ReplaceMaterial();
}

void EnemyShaderSelect::UpdateRenderList() {
    // The originals must be back before the search: a renderer that still had the recolouring
    // shader would fail the test against NormalShaders and drop out.
    if (mIsReset) Reset();
    if (!mRenderers.empty()) return;
    for (const Handle<Renderer>& renderer : GetNode().GetComponentsInChildren<Renderer>()) {
        const std::shared_ptr<Material>& material = renderer->SharedMaterial();
        if (!material || !material->shader || !std::ranges::count(NormalShaders, material->shader->Path())) continue;
        mRenderers.push_back(renderer);
        mMaterials.push_back(material);
    }
}

// The two lists are walked side by side, not through OriginMaterials: they never hold a renderer twice, and an enemy's
// death disables this, where making the map would be most of what its end costs.
void EnemyShaderSelect::ReplaceMaterial() {
    const std::shared_ptr<Material> recoloured = CurrentMaterial();
    for (size_t i = 0; i < mRenderers.size(); ++i) {
        const Handle<Renderer>& renderer = mRenderers[i];
        if (!renderer) continue;
        const std::shared_ptr<Material>& origin = mMaterials[i];
        renderer->SetMaterial(recoloured ? recoloured : origin);
        // The textures differ by renderer while recoloured is shared, so each is set after the
        // swap, and on the renderer's own material.
        if (recoloured && origin->texture) renderer->OwnMaterial()->texture = origin->texture;
    }
}

void EnemyShaderSelect::Reset() {
    for (size_t i = 0; i < mRenderers.size(); ++i) {
        if (mRenderers[i]) mRenderers[i]->SetMaterial(mMaterials[i]);
    }
    mRenderers.clear();
    mMaterials.clear();
    mIsReset = false;
}

REGISTER_RECORD(EnemyShaderSelect::Config, mHSVAAjust, mHSVAffectRangeMin, mHSVAffectRangeMax);
REGISTER_CLASS(EnemyShaderSelect, Component, mNormalConfig, mHardConfig, mHellConfig);
