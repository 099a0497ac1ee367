/*
 * Puts a tinted copy of the plane's model on its node and draws it, a share of the way each frame,
 * toward the node it follows.
 */
#include "battle/field/SuitShadow.h"

#include "battle/field/PlaneCopy.h"
#include "engine/render/Renderer.h"

namespace {

constexpr float kFullOpacity = 0.8f;
constexpr float kFadeEachIndex = 0.15f;
/// Keeps the first one, and so all that follow it, under the plane.
constexpr float kFirstDepth = 0.025f;

}  // namespace

Routine SuitShadow::Init(Handle<Node> follow, std::string modelAddress, int index) {
    mIndex = index;
    mFollowTrans_ = follow;
    const Handle<SuitShadow> self = this;
    co_await NextFrame();
    // The component may be destroyed during the wait, so the handle is tested before any member is
    // touched.
    const Handle<Node> model = self ? PlaneCopy::Make(modelAddress, GetNode()) : nullptr;
    if (!model) co_return;

    GetNode().SetName(fmt::format("ShadowOfSuit{}", index));
    PlaneCopy::SwitchOffParticles(*model);
    // Index 1 gets an opacity of 0.65, index 3 gets 0.35.
    const Color tint = kWhite.WithAlpha(kFullOpacity - kFadeEachIndex * static_cast<float>(index));
    for (const auto& renderer : model->GetComponentsInChildren<Renderer>())
        renderer->Properties().SetColor("_Color", tint);
}

void SuitShadow::Update() {
    if (!mFollowTrans_) return;
    // At 20 and 0.02 s the share is 0.4; the clamp keeps a long frame from overshooting.
    const float share = Clamp01(Time::Delta() * static_cast<float>(mFollowSpeed_));
    const Vec3 target = mFollowTrans_->Position() + kForward * (mIndex == 1 ? kFirstDepth : 0.f);
    GetNode().SetPosition(Lerp(GetNode().Position(), target, share));
    GetNode().SetRotation(glm::slerp(GetNode().Rotation(), mFollowTrans_->Rotation(), share));
}
