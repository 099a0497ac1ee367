#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/Renderer.h"
#include "engine/render/assets/Material.h"
#include "framework/Prelude.h"

/// On a camera: a soft outline round every model under one root, blurred from their silhouette and laid over the
/// camera's picture; and, when a second target is given, the models with their outline drawn into that as well.
class ModelOutline final : public ImageEffect {
public:
    /// One recorded step of the outline's passes, replayed each frame until the passes are recorded anew.
    struct Command {
        std::string what;
        std::function<void(Frame& frame)> run;
    };
    /// The size of the outline's buffers.
    struct RenderTextureDescriptor {
        int width = 0;
        int height = 0;
    };

    Handle<Node> OutlineObject() const { return mOutlineObjectRoot_; }
    /// A different root records the passes anew.
    void OutlineObject(Handle<Node> root);
    /// Call after changing the colour or the alphas.
    void ColorChanged() { mIsDirty_ = true; }

    bool IsNeeded() const override { return static_cast<bool>(mOutlineObjectRoot_); }
    std::shared_ptr<RenderTarget> Apply(Frame& frame, std::shared_ptr<RenderTarget> image) override;

    /// What the passes do, in order, for a look from outside.
    std::vector<std::string> RecordedSteps() const;

    /// The buffers are the target's size shifted right by so many bits.
    int mDownSampler = 1;
    std::shared_ptr<RenderTarget> mOutlineObjectRT_;
    Color mOutlineColor_ = kBlack;
    /// How strongly the silhouette itself is filled.
    float mHighlightAlpha_ = 0.f;
    float mHighlightingIntensity_ = 0.3f;
    int mBlurItrCount_ = 4;
    /// Pass i blurs over mBlurOffset_ + mBlurItrOffset * i texels.
    float mBlurOffset_ = 1.f;
    float mBlurItrOffset = 0.3f;
    Color mClearColor = kClear;

private:
    friend Reflect<ModelOutline>;

    void OnCreate() override;
    void OnDestroy() override;
    /// Records the passes for the models under the root as they are now.
    void Rebuild();
    void CollectRenderers();
    std::vector<Renderer*> Drawn() const;

    Handle<Node> mOutlineObjectRoot_;
    Handle<Camera> mCamera_;
    std::shared_ptr<RenderTarget> mRenderTexture_;
    std::vector<Command> mCommandBuffer_;
    std::shared_ptr<RenderTarget> mOutlineRT_;
    bool mIsDirty_ = true;
    /// The two buffers that the blur passes hand to each other; taken anew each frame.
    std::string mBlurRt1_ = "Blur1";
    std::string mBlurRt2_ = "Blur2";
    RenderTextureDescriptor mRtDesc_;
    std::vector<Handle<Renderer>> mMeshRenderers_;
    /// Those that a skeleton moves.
    std::vector<Handle<Renderer>> mSkinnedMEshRenderers_;
    std::shared_ptr<Material> mOutlinePreMat_;
    std::shared_ptr<Material> mBlurMat_;
    std::shared_ptr<Material> mMaskMat_;
    std::shared_ptr<Material> mCombineMat_;
    /// The frame's scratch buffers, by name, while the passes run.
    std::shared_ptr<RenderTarget> mBlur1_, mBlur2_, mSilhouette_;
};
