/*
 * Builds a ghost of a plane that trails it and fires a muted weapon of its own. The coroutine Init
 * makes the model and weapon and hands them to the other Init, which hangs them under this node
 * and adds the FollowConstraint. FollowPlaneState then copies the original's pause, attack and
 * rotation at each update, and slides the ghost in or out when the pause or active state changes.
 */
#include "battle/field/Plantom.h"

#include "battle/bullets/emitters/BulletEmitterGroup.h"
#include "battle/enemies/display/EnemyAndBulletCheck.h"
#include "battle/field/FollowConstraint.h"
#include "battle/field/PlaneCopy.h"
#include "engine/assets/Assets.h"
#include "engine/render/Renderer.h"
#include "engine/render/assets/Shader.h"

namespace {

// FollowConstraint::Init drops the sign, so the ghost trails by 0.5.
constexpr float kTrailDistance = -0.5f;
constexpr float kSlideSeconds = 0.5f;

bool KeepsItsMaterial(const Renderer& renderer) {
    const auto& material = renderer.SharedMaterial();
    return material && material->shader && material->shader->Path() == "Unlit/Transparent";
}

void MakeGhostly(Node& model) {
    PlaneCopy::SwitchOffParticles(model);
    const auto ghostly = Assets::Load<Material>("Materials/PlanePlantom");
    for (const Handle<Renderer>& renderer : model.GetComponentsInChildren<Renderer>()) {
        if (!KeepsItsMaterial(*renderer)) renderer->SetMaterial(ghostly);
    }
}

Handle<BulletEmitterGroup> MakeWeapon(std::string name, std::string_view path, Node& parent) {
    const auto weapon = Node::Create(std::move(name), parent)->AddComponent<BulletEmitterGroup>();
    // The asset must be set before the emitters are made from it, and muting must wait until they
    // exist.
    weapon->mBulletEmitterGroupAsset_ = Assets::Load<BulletEmitterGroupAsset>(path);
    weapon->CreateBulletEmitterFromBulletEmitterGroupAsset();
    weapon->SetAttackFamily(weapon);
    for (BulletEmitter& emitter : weapon->Emitters()) emitter.mSoundMute_ = true;
    return weapon;
}

}  // namespace

Routine Plantom::Init(Handle<Node> parent, std::string modelAddress, std::string emitterGroupPath,
                      Handle<BulletEmitterGroup> originEmitterGroup) {
    const Handle<Plantom> self = this;
    co_await NextFrame();
    // The component or its parent may be gone after the wait, so both handles are tested before
    // GetNode is called.
    const Handle<Node> model = self && parent ? PlaneCopy::Make(modelAddress, GetNode()) : nullptr;
    if (!model) co_return;
    if (const auto sensor = model->GetComponentInChildren<EnemyAndBulletCheck>(Search::eIncludeInactive)) {
        sensor->GetNode().DestroyNow();
    }
    const auto weapon = MakeWeapon(parent->Name() + "$PlantomEmitterGroup", emitterGroupPath, GetNode());
    Init(parent, model, weapon, originEmitterGroup);
}

void Plantom::Init(Handle<Node> parent, Handle<Node> model, Handle<BulletEmitterGroup> emitterGroup,
                   Handle<BulletEmitterGroup> originEmitterGroup) {
    mOrigin_ = parent;
    model->SetParent(GetNode(), Keep::eLocal);
    // Read before the next line changes it; the slides later use it as their base scale.
    mOriginScale = model->LocalScale();
    model->SetLocalScale(mOriginScale * mModelScale_);
    MakeGhostly(*model);

    emitterGroup->GetNode().SetParent(GetNode(), Keep::eLocal);
    mEmitterGroup_ = emitterGroup;
    mOriginEmitterGroup = originEmitterGroup;
    mDc_ = GetNode().AddComponent<FollowConstraint>();
    mDc_->Init(parent, kTrailDistance);
    mIsInit_ = true;
}

void Plantom::Update() {
    if (!mIsInit_) return;
    mDuration_ += Time::Delta();
    if (mEmitterGroup_ && mOriginEmitterGroup && mOrigin_) FollowPlaneState();
}

void Plantom::FollowPlaneState() {
    const bool paused = mOriginEmitterGroup->IsPauseEmitters();
    const bool active = mOrigin_->IsActive();
    // IsPauseEmit stops the ghost's fire as well, but it isn't part of `paused` and so doesn't
    // make the ghost slide in.
    mEmitterGroup_->SetPauseAllEmitters(paused || mOriginEmitterGroup->IsPauseEmit());
    mEmitterGroup_->SetAttackValue(mOriginEmitterGroup->GetAttackValue() * mAtkRatio_);
    GetNode().SetRotation(mOrigin_->Rotation());

    // Both exchanges run before the test. Joined in one condition, the second would be skipped
    // after a first change, and its own change would show up an update late.
    const bool activeChanged = std::exchange(mPreActive_, active) != active;
    const bool pausedChanged = std::exchange(mPreStatus_, paused) != paused;
    if (!activeChanged && !pausedChanged) return;
    // A pause outranks activation: a plane that becomes active while paused keeps its ghost tucked
    // in, and BeginSlide ignores the repeated UnFollow.
    if (paused || (activeChanged && !active)) {
        mDc_->UnFollow(kSlideSeconds, mOriginScale);
    } else {
        mDc_->Follow(kSlideSeconds, mOriginScale * mModelScale_);
    }
}
