#pragma once

#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/ImageEffect.h"
#include "engine/render/assets/Material.h"
#include "engine/ui/graphics/RawImage.h"
#include "framework/Prelude.h"

/// On the battle camera: a timed zoom-blur burst of twenty-one images of one snapshot of the screen, fanning out
/// towards a focus object, and an air-distortion pass that runs while any effect asks for it.
class MotionBlurEffect final : public ImageEffect {
public:
    enum class MotionState { eNone = 0, eBegin = 1, eHold = 2, eEnd = 3, eEnded = 4 };

    static constexpr int kCopies = 20;
    static constexpr std::string_view kRegisterName = "MotionEffectControl";

    /// Focused on the player's plane, when there is one, with the phase lengths of the settings.
    void ShowEffect();
    /// Nothing without a focus object.
    void ShowEffect(float begin, float hold, float end, Handle<Node> focus);
    void SetUseUnscaleDeltaTime(bool unscaled) { mUseUnScaleTime_ = unscaled; }
    /// Each true asks for the distortion pass once more, each false once less.
    void UseAirDistortion(bool use) { mUseAirDistortion_ += use ? 1 : -1; }
    void SetUseAirDistortion(bool use) { UseAirDistortion(use); }
    void SyncAirDistortionCameraToMainCamera();
    bool IsDistorting() const { return mUseAirDistortion_ >= 1 && mAirDistortionMaterial_; }

    bool IsNeeded() const override { return showEffect_ || IsDistorting(); }
    std::shared_ptr<RenderTarget> Apply(Frame& frame, std::shared_ptr<RenderTarget> image) override;

    Handle<Camera> mCamera_;
    Handle<RawImage> mSrcRawImage_;
    Handle<Node> mDestCanvas_;
    std::shared_ptr<Material> mM_;
    Color mDestColor_{1.f, 1.f, 1.f, 0.1f};
    Color baseColor{1.f, 1.f, 1.f, 0.f};
    float mScaleV = 0.01f;
    float mBeginV = 0.3f;
    float mHoldV = 0.5f;
    float mEndV = 0.5f;
    Vec2 mFocusPercent_{0.5f, 0.5f};
    std::vector<Handle<RawImage>> mRawImageList_;
    std::shared_ptr<RenderTarget> mRT_;
    int m_ScreenWidthBak_ = 0;
    int m_ScreenHeightBak_ = 0;
    float mTimer_ = 0.f;
    float mBeginTime_ = 0.f;
    float mHoldTime_ = 0.f;
    float mEndTIme_ = 0.f;
    bool mUseUnScaleTime_ = false;
    MotionState mMotionState_ = MotionState::eNone;
    Handle<Node> mFocusObject_;
    bool showEffect_ = false;
    Handle<Camera> mAirDistortionCamera_;
    std::shared_ptr<Material> mAirDistortionMaterial_;
    std::shared_ptr<RenderTarget> mAirDistortionRT_;
    int mUseAirDistortion_ = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

    /// The offset that keeps an image of that scale fanning towards the focus.
    Vec2 OffsetFor(float scale) const;
    void Place(RawImage& image, Color color, float scale, bool show) const;
    Vec2 CanvasSize() const;
};

/// On the scrolling background: hands its material to the game manager, which tints the backgrounds together.
class MapMaterialRegister final : public Component {
private:
    void OnStart() override;
};
