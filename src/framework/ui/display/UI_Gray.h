#pragma once

#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

/// Shows the image on its node in grey, or as it was.
class UI_Gray final : public Component {
public:
    static std::shared_ptr<Material> LoadGrayMaterial();

    /// Without an image yet, greying is put off until the start. `recursion` has no effect.
    void SetGray(bool set, bool recursion = false);
    /// The same a frame later, for an image that is about to be added.
    Routine WaitToInitCR(bool set);
    /// Grey now, or to be once it has an image.
    bool IsGray() const { return mCR_ ? mMat_ && mCR_->GetMaterial() == mMat_ : mGrayTag; }

private:
    friend Reflect<UI_Gray>;

    void OnCreate() override;
    void OnStart() override;

    Handle<Image> mCR_;
    std::shared_ptr<Material> mMat_;
    std::shared_ptr<Material> mPreMat_;
    bool mGrayTag = false;
};
