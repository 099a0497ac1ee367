/*
 * Parses a clip's bytes on first request and keeps the result in ClipAnimationData_, which later
 * requests share until Clear drops it. A separate path reads only the texture section, to lay out
 * material slots and list what should fill them.
 */
#include "framework/frames/ClipAnimationDataAsset.h"

#include "engine/core/data/Register.h"
#include "framework/files/VelkBinaryReader.h"
#include "framework/frames/ClipAnimationData.h"

std::shared_ptr<const ClipAnimationData> ClipAnimationDataAsset::GetClipAnimationData(bool quiet) {
    if (!ClipAnimationBin_) {
        if (!quiet) Log::Error("ClipAnimationBin file not set for ClipAnimationDataAsset: {}", Name());
        // Drops a clip parsed from an earlier file, so that the result is null here too.
        Clear();
    } else if (!IsLoaded()) {
        try {
            // Assigned only once parsing has succeeded; after a throw the member stays null, and
            // the next call tries again.
            ClipAnimationData_ = ReadClipAnimationData(ClipAnimationBin_->bytes);
            // Parsing leaves the clip's scale at 0, which would collapse every sprite to a point.
            DefaultScaleChanged();
        } catch (const std::exception& error) {
            if (quiet) return nullptr;
            Log::Error("Error reading ClipAnimationBin file for ClipAnimationDataAsset: {}\n{}", Name(), error.what());
        }
    }
    return ClipAnimationData_;
}

std::shared_ptr<ClipAnimationData> ClipAnimationDataAsset::ReadClipAnimationData(std::string_view bytes) {
    VelkBinaryReader reader(bytes);
    auto clip = std::make_shared<ClipAnimationData>();
    clip->ReadData(reader);
    return clip;
}

std::vector<ClipAnimationMaterialInfo> ClipAnimationDataAsset::ReadMaterialsInfo(VelkBinaryReader& reader) {
    ClipAnimationData header;
    header.ReadTextures(reader);
    SourceMaterialList_.assign(header.UsedTextureCount_, nullptr);
    std::vector<ClipAnimationMaterialInfo> infos;
    for (int texture = 0; texture < header.UsedTextureCount_; ++texture) {
        infos.push_back({header.GetSourceImageName(texture), this, texture});
        const std::vector<std::string>& suits = header.SuitTextureNamesArray_[texture];
        if (!suits.empty()) SuitMaterialsDic_[texture] = Materials(suits.size());
        // An alternative is listed by texture and position, with -1 as its source index: the
        // second one of texture 2 gets -1, 2, 1.
        for (int suit = 0; suit < std::ssize(suits); ++suit) {
            infos.push_back({suits[suit] + ".png", this, -1, texture, suit});
        }
    }
    return infos;
}

void ClipAnimationDataAsset::DefaultScaleChanged() {
    if (IsLoaded()) ClipAnimationData_->DefaultScale_ = DefaultScale_;
}

REGISTER_CLASS(ClipAnimationDataAsset, Asset, ClipAnimationBin_, DefaultScale_, SourceMaterialList_, SuitMaterialsDic_);
