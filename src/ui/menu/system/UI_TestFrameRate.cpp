/*
 * Wires the test panel's controls in OnStart, and in Update turns a press on the scene into a copy
 * of the test enemy. Copies join the list that OnStart adds the original to, so the AI toggle
 * reaches them all.
 */
#include "ui/menu/system/UI_TestFrameRate.h"

#include <charconv>

#include "battle/ai/AIMachine.h"
#include "battle/bullets/emitters/BulletEmitter.h"
#include "battle/bullets/emitters/BulletEmitterAsset.h"
#include "engine/core/data/Register.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/ui/pointer/Pointers.h"

namespace {

/// The panel's two heights.
constexpr float kLowY = 800.f;
constexpr float kHighY = 1120.f;
/// Test enemies stand on this layer.
constexpr int kEnemyLayer = 8;
constexpr float kRayLength = 10000.f;

}  // namespace

void UI_TestFrameRate::OnStart() {
    mEnemyList_.push_back(mEnemy_);
    if (mChangeUIVisbleBtn_) mChangeUIVisbleBtn_->OnClick.Add(this, [this] { MovePanel(); });
    if (mChangeEmitNumberBtn_) mChangeEmitNumberBtn_->OnClick.Add(this, [this] { ChangeEmitNumber(); });
    if (mFaceToHero_) mFaceToHero_->OnValueChanged.Add(this, [this](bool on) { SwitchAi(on); });
}

void UI_TestFrameRate::MovePanel() {
    if (!mPlaneRT_) return;
    // A height other than exactly 800 goes to 800, so from an unlisted position the first press
    // leads there and later ones alternate between 1120 and 800.
    mPlaneRT_->SetLocalPosition({0.f, mPlaneRT_->LocalPosition().y == kLowY ? kHighY : kLowY, 0.f});
}

void UI_TestFrameRate::ChangeEmitNumber() {
    if (!mEmitNumberIF_ || !mBulletEmitter_ || !mBulletEmitter_->mRunningBulletEmitterAsset_) return;
    const std::string& text = mEmitNumberIF_->GetText();
    int count = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), count);
    // The whole text has to be a number that fits an int: "12" is taken, while "12a", an empty
    // field or an overflow leaves the old count.
    if (error != std::errc() || end != text.data() + text.size()) return;
    mBulletEmitter_->mRunningBulletEmitterAsset_->mEmitCountOneWave_ = count;
}

void UI_TestFrameRate::SwitchAi(bool on) {
    for (const Handle<Node>& enemy : mEnemyList_) {
        if (!enemy) continue;
        if (const auto ai = enemy->GetComponent<AIMachine>()) ai->SetEnabled(on);
    }
}

void UI_TestFrameRate::Update() {
    if (!mAddEnemy_ || !mAddEnemy_->IsOn() || !mEnemy_) return;
    // A press over a widget is ignored, so working the panel places no enemy.
    if (!Input::WasPointerPressed() || Pointers::IsOverWidget()) return;
    const Handle<Camera> camera = Camera::Main();
    if (!camera) return;
    // Only layer 8 is tested, so a press that meets nothing there places no copy.
    const auto hit =
        Physics3D::Raycast(camera->ScreenToRay(Input::PointerPosition()), kRayLength, LayerBits(1u << kEnemyLayer));
    if (!hit) return;
    const Handle<Node> copy = Instantiate(*mEnemy_, mEnemy_->Parent());
    // Of the hit point only x and y are kept; z is set to 0 whatever the depth of the hit.
    copy->SetPosition({hit->point.x, hit->point.y, 0.f});
    mEnemyList_.push_back(copy);
}

REGISTER_CLASS(UI_TestFrameRate, Component, mPlaneRT_, mChangeUIVisbleBtn_, mEmitNumberIF_, mChangeEmitNumberBtn_,
               mAddEnemy_, mFaceToHero_, mEnemy_, mBulletEmitter_, mEnemyList_);
