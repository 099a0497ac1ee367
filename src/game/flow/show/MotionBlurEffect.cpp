/*
 * Draws a zoom blur from a stack of UI images that all show the current frame, each scaled a
 * little more than the one before. ShowEffect sets the focus and the lengths of the phases; Update
 * then moves through begin, hold, end and ended, placing the images, while Apply copies each
 * rendered frame into the texture they show. Apply also runs the air distortion, which is
 * independent of the blur and reads a mask drawn by a second camera. MapMaterialRegister hands its
 * renderer's material to BackgroundGrading.
 */
#include "game/flow/show/MotionBlurEffect.h"

#include "battle/player/Player.h"
#include "engine/core/data/Register.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/BackgroundGrading.h"

namespace {

/// The distortion's mask is drawn this wide, and as tall as the screen's shape makes it.
constexpr int kMaskWidth = 128;

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

Color Mix(Color from, Color to, float t) {
    return from + (to - from) * Clamp01(t);
}

float Mix(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}

}  // namespace

void MotionBlurEffect::OnCreate() {
    UI_Manager::Listen(Handle<Component>(this), "SyncCamera", [this] { SyncAirDistortionCameraToMainCamera(); });
    // Any text other than exactly "true" counts as false.
    UI_Manager::Listen(Handle<Component>(this), "UseAirDistortion",
                       [this](const std::string& text) { UseAirDistortion(text == "true"); });
}

void MotionBlurEffect::OnStart() {
    if (!mCamera_) mCamera_ = Camera::Main();
    // On a screen of 1920 by 1080 this makes 128 * 1080 / 1920 = 72 rows.
    mAirDistortionRT_ = std::make_shared<RenderTarget>(kMaskWidth, kMaskWidth * Screen::kHeight / Screen::kWidth);
    // The second camera draws the mask that the distortion reads.
    if (mAirDistortionCamera_) mAirDistortionCamera_->target = mAirDistortionRT_;
    if (mAirDistortionMaterial_) mAirDistortionMaterial_->properties.SetTexture("_MaskSoildColor", mAirDistortionRT_);
    if (HasManager()) Manager<SceneRegistry>().RegisterGameObject(std::string(kRegisterName), Handle<Node>(&GetNode()));
    // Without a source image the list stays empty: the phases still run their time, but place
    // nothing.
    if (!mSrcRawImage_) return;
    // The source is itself the first image and the copies follow. The index decides how far an
    // image is scaled and when it appears and fades.
    mRawImageList_ = {mSrcRawImage_};
    mSrcRawImage_->GetNode().SetActive(false);
    for (int i = 0; i < kCopies; ++i) {
        const Handle<Node> copy = Instantiate(mSrcRawImage_->GetNode(), mDestCanvas_);
        mRawImageList_.push_back(copy->GetComponent<RawImage>());
    }
}

void MotionBlurEffect::OnDestroy() {
    if (HasManager()) Manager<SceneRegistry>().UnregisterGameObject(Handle<Node>(&GetNode()));
    mRT_.reset();
    mAirDistortionRT_.reset();
}

void MotionBlurEffect::ShowEffect() {
    Handle<Node> focus;
    if (HasManager()) {
        if (const Handle<Player> player = Manager<CurrentBattle>().mPlayer_) focus = Handle<Node>(&player->GetNode());
    }
    // With no player to centre on, the effect's own node serves as the focus.
    if (!focus) focus = Handle<Node>(&GetNode());
    ShowEffect(mBeginV, mHoldV, mEndV, focus);
}

void MotionBlurEffect::ShowEffect(float begin, float hold, float end, Handle<Node> focus) {
    if (!focus) return;
    mFocusObject_ = focus;
    mBeginTime_ = begin;
    mHoldTime_ = hold;
    mEndTIme_ = end;
    // The phases follow game time, so the blur stands still while the game is halted.
    mUseUnScaleTime_ = false;
    mMotionState_ = MotionState::eBegin;
    showEffect_ = true;
    if (mCamera_) {
        const Vec3 screen = mCamera_->WorldToScreen(focus->Position());
        // A fraction of the screen, with 0.5 in the middle, which OffsetFor turns into a shift.
        mFocusPercent_ = Vec2(screen.x / Screen::kWidth, screen.y / Screen::kHeight);
    }
}

void MotionBlurEffect::SyncAirDistortionCameraToMainCamera() {
    const Handle<Camera> own = GetNode().GetComponent<Camera>();
    // The mask fits the picture only while both cameras have the same field of view.
    if (own && mAirDistortionCamera_) mAirDistortionCamera_->fieldOfView = own->fieldOfView;
}

Vec2 MotionBlurEffect::CanvasSize() const {
    if (mDestCanvas_) {
        if (const Handle<UiRect> rect = mDestCanvas_->GetComponent<UiRect>()) return rect->Size();
    }
    return Screen::kSize;
}

Vec2 MotionBlurEffect::OffsetFor(float scale) const {
    const Vec2 size = CanvasSize();
    // Shifts a scaled image so that the focus stays in place. With the focus at the right edge, x
    // = 1, a canvas 1000 wide and a scale of 1.2, the shift is 200 * 0.5 * -1 = -100: the image
    // reaches 600 to the right of its centre, and so ends at the canvas's edge of 500. A focus in
    // the middle gives no shift.
    const Vec2 towards = (mFocusPercent_ - Vec2(0.5f)) * -2.f;
    return (size * scale - size) * 0.5f * towards;
}

void MotionBlurEffect::Place(RawImage& image, Color color, float scale, bool show) const {
    Node& node = image.GetNode();
    if (const Handle<UiRect> rect = node.GetComponent<UiRect>()) {
        rect->SetSize(CanvasSize());
        rect->SetAnchoredPosition(OffsetFor(scale));
    }
    // Apply creates the texture, so there may be none yet in the first update after ShowEffect;
    // the image then keeps what it had.
    if (mRT_) image.SetTexture(mRT_);
    image.SetColor(color);
    node.SetLocalScale(Vec3(scale, scale, 1.f));
    node.SetActive(show);
}

void MotionBlurEffect::Update() {
    // The focus is projected again in each update, so the blur follows it. If its node is gone,
    // the last known position serves until the end.
    if (mFocusObject_) {
        if (mMotionState_ == MotionState::eNone) {
            showEffect_ = false;
            return;
        }
        if (mCamera_) {
            const Vec3 screen = mCamera_->WorldToScreen(mFocusObject_->Position());
            mFocusPercent_ = Vec2(screen.x / Screen::kWidth, screen.y / Screen::kHeight);
        }
    }
    const auto count = static_cast<int>(mRawImageList_.size());
    const float step = mUseUnScaleTime_ ? Time::RealDelta() : Time::Delta();
    const auto scaleOf = [this](int i) { return 1.f + mScaleV * static_cast<float>(i + 1); };
    const auto advance = [&](float length) {
        // Held at the length, so that a phase ends at exactly its final values however long the
        // frame was.
        mTimer_ = std::min(mTimer_ + step, length);
        return mTimer_ >= length;
    };
    switch (mMotionState_) {
        case MotionState::eNone:
            return;
        case MotionState::eBegin: {
            const bool done = advance(mBeginTime_);
            const float t = mBeginTime_ > 0 ? mTimer_ / mBeginTime_ : 1.f;
            // The images appear one after another: with 21 of them, halfway through the phase 10.5
            // lets indices 0 to 10 show. At the full length all of them do.
            for (int i = 0; i < count && static_cast<float>(i) < mTimer_ * count / std::max(mBeginTime_, 1e-6f); ++i) {
                if (mRawImageList_[i])
                    Place(*mRawImageList_[i], Mix(baseColor, mDestColor_, t), Mix(1.f, scaleOf(i), t), true);
            }
            if (done) {
                mTimer_ = 0;
                mMotionState_ = MotionState::eHold;
            }
            return;
        }
        case MotionState::eHold: {
            const bool done = advance(mHoldTime_);
            for (int i = 0; i < count; ++i) {
                if (!mRawImageList_[i]) continue;
                RawImage& image = *mRawImageList_[i];
                // Colour and scale stay as the begin phase left them; only the position has to
                // follow the focus and the canvas.
                if (const Handle<UiRect> rect = image.GetNode().GetComponent<UiRect>()) {
                    rect->SetSize(CanvasSize());
                    rect->SetAnchoredPosition(OffsetFor(scaleOf(i)));
                }
                image.GetNode().SetActive(true);
            }
            if (done) {
                mTimer_ = 0;
                mMotionState_ = MotionState::eEnd;
            }
            return;
        }
        case MotionState::eEnd: {
            const bool done = advance(mEndTIme_);
            for (int i = 0; i < count; ++i) {
                // An image that has finished its fade was hidden by Place, and stays so.
                if (!mRawImageList_[i] || !mRawImageList_[i]->GetNode().IsActiveSelf()) continue;
                // The first image fades over the whole phase, the last over one twenty-first of it.
                const float fade = mEndTIme_ / static_cast<float>(count) * static_cast<float>(count - i);
                const float u = fade > 0 ? mTimer_ / fade : 1.f;
                // The timer may have passed this image's fade; Mix clamps the fraction, so the
                // values do not overshoot in the update that hides it.
                Place(*mRawImageList_[i], Mix(mDestColor_, baseColor, u), Mix(scaleOf(i), 1.f, u), mTimer_ <= fade);
            }
            if (done) {
                mTimer_ = 0;
                mMotionState_ = MotionState::eEnded;
            }
            return;
        }
        case MotionState::eEnded:
            // Some image may still be on, as one whose fade just equals the timer is still shown.
            for (const Handle<RawImage>& image : mRawImageList_) {
                if (image) image->GetNode().SetActive(false);
            }
            mMotionState_ = MotionState::eNone;
            showEffect_ = false;
            // The full-size texture is held only for the effect's duration; Apply makes a new one
            // the next time.
            mRT_.reset();
            return;
    }
}

std::shared_ptr<RenderTarget> MotionBlurEffect::Apply(Frame& frame, std::shared_ptr<RenderTarget> image) {
    if (showEffect_) {
        // Made anew when the frame's size changes, so the copy keeps the picture's resolution.
        if (!mRT_ || m_ScreenWidthBak_ != image->Width() || m_ScreenHeightBak_ != image->Height()) {
            mRT_ = std::make_shared<RenderTarget>(image->Width(), image->Height());
            m_ScreenWidthBak_ = image->Width();
            m_ScreenHeightBak_ = image->Height();
        }
        // Taken before the distortion, so the blur images show the undistorted frame. The copy
        // does not alter the image that is passed on.
        frame.Copy(*image, mRT_, mM_.get());
    }
    if (!IsDistorting()) return image;
    // The material reads the image while it draws, so the result needs a target of its own.
    std::shared_ptr<RenderTarget> distorted = frame.Scratch(image->Width(), image->Height());
    mAirDistortionMaterial_->properties.SetTexture("_MainTex", image);
    frame.Copy(*image, distorted, mAirDistortionMaterial_.get());
    return distorted;
}

void MapMaterialRegister::OnStart() {
    const Handle<Renderer> renderer = GetNode().GetComponent<Renderer>();
    if (renderer && renderer->SharedMaterial() && HasManager()) {
        // The shared material is registered, so a change of mood reaches every renderer that draws
        // with it.
        Manager<BackgroundGrading>().RegisterSceneBackgroundMaterial(renderer->SharedMaterial());
    }
}

REGISTER_CLASS(MotionBlurEffect, ImageEffect, mCamera_, mSrcRawImage_, mDestCanvas_, mM_, mDestColor_, baseColor,
               mScaleV, mBeginV, mHoldV, mEndV, mAirDistortionCamera_, mAirDistortionMaterial_);
REGISTER_CLASS(MapMaterialRegister, Component);
