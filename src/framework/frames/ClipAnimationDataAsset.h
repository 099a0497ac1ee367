#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/render/assets/Material.h"
#include "framework/Prelude.h"

class ClipAnimationData;
class ClipAnimationDataAsset;
class VelkBinaryReader;

/// A material that a clip needs: that of a texture, or that of one of a texture's alternatives.
struct ClipAnimationMaterialInfo {
    std::string TextureName_;
    const ClipAnimationDataAsset* Data_ = nullptr;
    int SourceMaterialIndex_ = -1;
    int SuitPositionIndex_ = -1;
    int SuitChangeIndex_ = -1;
};

/// A clip file with the materials that draw it. The file is parsed on first use, once for all who play it.
class ClipAnimationDataAsset final : public Asset {
public:
    /// Entries may be null.
    using Materials = std::vector<std::shared_ptr<Material>>;

    /// Null when the file is missing or broken, which is logged unless `quiet`.
    std::shared_ptr<const ClipAnimationData> GetClipAnimationData(bool quiet);
    /// Throws for a broken file.
    static std::shared_ptr<ClipAnimationData> ReadClipAnimationData(std::string_view bytes);
    /// For tools: lays out empty material slots from a clip file's header, and lists them.
    std::vector<ClipAnimationMaterialInfo> ReadMaterialsInfo(VelkBinaryReader& reader);

    bool IsLoaded() const { return ClipAnimationData_ != nullptr; }
    void Clear() { ClipAnimationData_.reset(); }
    void DefaultScaleChanged();

    std::shared_ptr<BytesAsset> ClipAnimationBin_;
    /// World units to a clip pixel.
    float DefaultScale_ = 0.01f;
    /// Both by texture index. An alternative's texture must have the size of the one that it stands in for.
    Materials SourceMaterialList_;
    OrderedMap<int, Materials> SuitMaterialsDic_;

private:
    std::shared_ptr<ClipAnimationData> ClipAnimationData_;
};
