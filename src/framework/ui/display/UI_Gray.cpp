/*
 * Swaps an image between the grey material and the one remembered at creation. While there is no
 * image, the request waits in a tag that the start hook replays.
 */
#include "framework/ui/display/UI_Gray.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"

std::shared_ptr<Material> UI_Gray::LoadGrayMaterial() {
    return Assets::Load<Material>("__UI__/UI_Gray");
}

void UI_Gray::SetGray(bool set, bool recursion) {
    if (!mCR_) mCR_ = GetComponent<Image>();
    if (mCR_) {
        mCR_->SetMaterial(set ? mMat_ : mPreMat_);
    } else {
        Log::Info("kpz==== SetGray 7");
        // Only the latest request counts, so ungreying before the start cancels an earlier
        // greying.
        mGrayTag = set;
    }
}

Routine UI_Gray::WaitToInitCR(bool set) {
    co_await NextFrame();
    mCR_ = GetComponent<Image>();
    SetGray(set);
}

void UI_Gray::OnCreate() {
    // Must come before the comparison below, which needs the grey material to recognise it.
    if (!mMat_) mMat_ = LoadGrayMaterial();
    mCR_ = GetComponent<Image>();
    // The copy of a greyed image keeps the material that its original would go back to.
    if (mCR_ && mCR_->GetMaterial() && mCR_->GetMaterial() != mMat_) mPreMat_ = mCR_->GetMaterial();
}

void UI_Gray::OnStart() {
    if (!mGrayTag) return;
    SetGray(true);
    mGrayTag = false;
}

REGISTER_CLASS(UI_Gray, Component, mMat_, mPreMat_, mGrayTag);
