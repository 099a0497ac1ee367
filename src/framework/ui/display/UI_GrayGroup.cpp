/*
 * Greys the listed images with one shared material and keeps each image's earlier material in a
 * map, from which ungreying restores it. An image without a record is left as it is.
 */
#include "framework/ui/display/UI_GrayGroup.h"

#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"
#include "framework/ui/display/UI_Gray.h"

void UI_GrayGroup::SetGray(bool set) {
    for (const Handle<Image>& image : mImageList_) {
        if (!image) continue;
        if (set) {
            // An existing record is kept: greying twice would otherwise store the grey material as
            // the one to return to.
            mPreMaterialToImageDic_.try_emplace(image, image->GetMaterial());
            image->SetMaterial(GrayMaterial());
        } else if (const auto kept = mPreMaterialToImageDic_.find(image); kept != mPreMaterialToImageDic_.end()) {
            image->SetMaterial(kept->second);
        }
    }
}

void UI_GrayGroup::OnStart() {
    for (const Handle<Image>& image : mImageList_) {
        if (!image) continue;
        // One that was greyed before the start keeps its record, or it could never come back.
        const bool greyedEarly = image->GetMaterial() == GrayMaterial() && mPreMaterialToImageDic_.contains(image);
        // Renews the record of an image whose material was changed before the start; a grey one
        // without a record counts as grey by nature.
        if (!greyedEarly) mPreMaterialToImageDic_[image] = image->GetMaterial();
    }
}

const std::shared_ptr<Material>& UI_GrayGroup::GrayMaterial() {
    if (!mDefaultGrayMaterial_) mDefaultGrayMaterial_ = UI_Gray::LoadGrayMaterial();
    return mDefaultGrayMaterial_;
}

REGISTER_CLASS(UI_GrayGroup, Component, mDefaultGrayMaterial_, mImageList_);
