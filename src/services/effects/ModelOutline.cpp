/*
 * Draws a soft outline round the models under one root and lays it over the camera's picture.
 * Rebuild records the passes as a list of commands, and Apply replays that list each frame,
 * recording it anew only when the dirty flag is set. The passes share their buffers through
 * members: the silhouette is drawn, coloured, blurred back and forth between two scratch buffers,
 * cut with the silhouette and left in the outline buffer, which Apply combines with the picture.
 * Values captured while recording stay fixed until the next Rebuild, while those read inside a
 * command follow the member each frame.
 */
#include "services/effects/ModelOutline.h"

#include "engine/animation/skeleton/Skeleton.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "engine/render/assets/Shader.h"

namespace {

// Each call makes a material of its own, so the properties set on it do not reach other users of
// the same shader.
std::shared_ptr<Material> MaterialOf(std::string_view shader) {
    auto material = std::make_shared<Material>();
    material->shader = Assets::Load<Shader>(std::string(shader));
    return material;
}

}  // namespace

void ModelOutline::OnCreate() {
    mCamera_ = GetComponent<Camera>();
    mRenderTexture_ = mCamera_ ? mCamera_->target : nullptr;
    const Vec2 size = mRenderTexture_ ? mRenderTexture_->Size() : Vec2(Screen::kSize);
    // A target of 1080 by 1920 with a shift of 1 gives buffers of 540 by 960. The lower bound of 1
    // keeps a large shift from giving an empty buffer. The size is worked out only here, so a
    // later change of mDownSampler has no effect on it.
    mRtDesc_ = {std::max(1, static_cast<int>(size.x) >> mDownSampler),
                std::max(1, static_cast<int>(size.y) >> mDownSampler)};
    mOutlinePreMat_ = MaterialOf("Custom/OutlinePre");
    mBlurMat_ = MaterialOf("Custom/OutlineBlur");
    mMaskMat_ = MaterialOf("Custom/OutlineCut");
    mCombineMat_ = MaterialOf("Custom/OutlineCombine");
}

void ModelOutline::OnDestroy() {
    mOutlineRT_.reset();
    mCommandBuffer_.clear();
}

void ModelOutline::OutlineObject(Handle<Node> root) {
    // Setting the same root again each frame costs nothing, but it also does not pick up models
    // added under it since.
    if (root == mOutlineObjectRoot_) return;
    mOutlineObjectRoot_ = root;
    mIsDirty_ = true;
}

void ModelOutline::CollectRenderers() {
    mMeshRenderers_.clear();
    mSkinnedMEshRenderers_.clear();
    for (const Handle<Renderer>& renderer :
         mOutlineObjectRoot_->GetComponentsInChildren<Renderer>(Search::eIncludeInactive)) {
        const bool skinned = static_cast<bool>(renderer->GetNode().GetComponentInParent<Skeleton>());
        (skinned ? mSkinnedMEshRenderers_ : mMeshRenderers_).push_back(renderer);
    }
}

std::vector<Renderer*> ModelOutline::Drawn() const {
    std::vector<Renderer*> drawn;
    for (const auto* list : {&mMeshRenderers_, &mSkinnedMEshRenderers_}) {
        for (const Handle<Renderer>& renderer : *list) {
            // Tests the handle first, since a renderer may have gone after it was collected.
            if (renderer && renderer->IsRunning()) drawn.push_back(renderer.Get());
        }
    }
    return drawn;
}

void ModelOutline::Rebuild() {
    mIsDirty_ = false;
    mCommandBuffer_.clear();
    // Leaves the command list empty, which Apply takes as nothing to draw.
    if (!mOutlineObjectRoot_ || !mCamera_) return;
    // Kept from frame to frame, unlike the scratch buffers, because Apply still reads it after the
    // last command has released those.
    if (!mOutlineRT_) mOutlineRT_ = std::make_shared<RenderTarget>(mRtDesc_.width, mRtDesc_.height);
    mMaskMat_->properties.SetFloat("_HighlightingFillAlpha", mHighlightAlpha_);
    // The colour is written into the materials only while recording, which is why a change of
    // colour needs ColorChanged.
    for (const auto& material : {mMaskMat_, mOutlinePreMat_, mCombineMat_})
        material->properties.SetColor("_HighlightingColor", mOutlineColor_);
    CollectRenderers();

    const RenderTextureDescriptor desc = mRtDesc_;
    // The models with their own materials give the silhouette its shape; the pre material turns it into colour.
    mCommandBuffer_.push_back({"draw the models into the outline buffer", [this, desc](Frame& frame) {
                                   mSilhouette_ = frame.Scratch(desc.width, desc.height);
                                   frame.DrawAlone(Drawn(), *mCamera_, mSilhouette_, mClearColor);
                                   frame.Copy(*mSilhouette_, mOutlineRT_, mOutlinePreMat_.get());
                               }});
    mCommandBuffer_.push_back({"copy the outline buffer into " + mBlurRt1_, [this, desc](Frame& frame) {
                                   mBlur1_ = frame.Scratch(desc.width, desc.height);
                                   mBlur2_ = frame.Scratch(desc.width, desc.height);
                                   frame.Copy(*mOutlineRT_, mBlur1_);
                                   // Read when the command runs, so a new intensity shows in the
                                   // next frame without recording again.
                                   mBlurMat_->properties.SetFloat("_HighlightingIntensity", mHighlightingIntensity_);
                                   mBlurMat_->properties.SetVector(
                                       "_HighlightingTexelSize", Vec4(1.f / static_cast<float>(desc.width),
                                                                      1.f / static_cast<float>(desc.height), 0.f, 0.f));
                               }});
    for (int i = 0; i < mBlurItrCount_; ++i) {
        const bool even = i % 2 == 0;
        // With the defaults the four passes use 1.0, 1.3, 1.6 and 1.9. The value is captured here,
        // so new blur settings take effect only at the next Rebuild.
        const float offset = mBlurOffset_ + mBlurItrOffset * static_cast<float>(i);
        mCommandBuffer_.push_back(
            {even ? "blur " + mBlurRt1_ + " into " + mBlurRt2_ : "blur " + mBlurRt2_ + " into " + mBlurRt1_,
             [this, even, offset](Frame& frame) {
                 // All passes share one blur material, so each sets its own offset right before
                 // its copy.
                 mBlurMat_->properties.SetFloat("_HighlightingBlurOffset", offset);
                 frame.Copy(even ? *mBlur1_ : *mBlur2_, even ? mBlur2_ : mBlur1_, mBlurMat_.get());
             }});
    }
    // The buffer that the last pass wrote: Blur2 after an odd number of passes.
    const bool resultIsSecond = mBlurItrCount_ % 2 == 1;
    // Four passes go 1 to 2, 2 to 1, 1 to 2, 2 to 1 and end in Blur1; three end in Blur2. With
    // none, Blur1 still holds the plain copy, and the even case picks it.
    mCommandBuffer_.push_back({"cut " + (resultIsSecond ? mBlurRt2_ : mBlurRt1_) + " into the outline buffer",
                               [this, resultIsSecond](Frame& frame) {
                                   mMaskMat_->properties.SetTexture("_HighlightingSilhouette", mSilhouette_);
                                   frame.Copy(resultIsSecond ? *mBlur2_ : *mBlur1_, mOutlineRT_, mMaskMat_.get());
                               }});
    // Tested while recording: a target that is set or taken away later counts only from the next
    // Rebuild.
    if (mOutlineObjectRT_) {
        mCommandBuffer_.push_back({"draw the outlined models into their own target", [this](Frame& frame) {
                                       frame.DrawAlone(Drawn(), *mCamera_, mOutlineObjectRT_, mClearColor);
                                       mCombineMat_->properties.SetTexture("_HighlightingBuffer", mOutlineRT_);
                                       const auto combined =
                                           frame.Scratch(mOutlineObjectRT_->Width(), mOutlineObjectRT_->Height());
                                       // Goes through a scratch buffer so that no copy reads the
                                       // target it is writing.
                                       frame.Copy(*mOutlineObjectRT_, combined, mCombineMat_.get());
                                       frame.Copy(*combined, mOutlineObjectRT_);
                                   }});
    }
    // The scratch buffers go back to the frame at its next build.
    mCommandBuffer_.push_back({"release " + mBlurRt1_ + " and " + mBlurRt2_, [this](Frame&) {
                                   mBlur1_.reset();
                                   mBlur2_.reset();
                                   mSilhouette_.reset();
                               }});
}

std::vector<std::string> ModelOutline::RecordedSteps() const {
    // Empty until the first Apply, which does the first recording. With the default four passes
    // and no second target there are eight steps.
    std::vector<std::string> steps;
    for (const Command& command : mCommandBuffer_) steps.push_back(command.what);
    return steps;
}

std::shared_ptr<RenderTarget> ModelOutline::Apply(Frame& frame, std::shared_ptr<RenderTarget> image) {
    if (mIsDirty_) Rebuild();
    // With no root, or no camera when the passes were recorded, the picture goes back untouched.
    if (!mOutlineObjectRoot_ || mCommandBuffer_.empty()) return image;
    for (const Command& command : mCommandBuffer_) command.run(frame);
    // Set here as well because the command that also sets it is recorded only when there is a
    // second target.
    mCombineMat_->properties.SetTexture("_HighlightingBuffer", mOutlineRT_);
    std::shared_ptr<RenderTarget> combined = frame.Scratch(image->Width(), image->Height());
    frame.Copy(*image, combined, mCombineMat_.get());
    return combined;
}

REGISTER_CLASS(ModelOutline, ImageEffect, mDownSampler, mOutlineObjectRT_, mOutlineColor_, mHighlightAlpha_,
               mHighlightingIntensity_, mBlurItrCount_, mBlurOffset_, mBlurItrOffset, mClearColor, mOutlineObjectRoot_);
