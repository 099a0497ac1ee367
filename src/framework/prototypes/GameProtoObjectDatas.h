#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/files/FrameworkData.h"

/// A prefab or other asset that code asks for by name or by index.
struct GameProtoObjectData {
    /// The last piece of the path, unless it is written.
    std::string mName_;
    std::string mPath_;
    std::string mDescription_;
    /// Prototypes are released by group: "Plane", "Main", "Battle" or none.
    std::string mGroup_;
    /// Only entries that code asks for by index need one; the others are numbered after the highest.
    std::optional<int> mIndex_;
};

/// A list of prototypes. Further lists lie in the folder that has this asset's name, one to a topic.
class GameProtoObjectDatas final : public FrameworkData<GameProtoObjectDatas> {
public:
    static constexpr std::string_view DataFileName = "GameProtoObjects.asset";

    void OnLoaded() override;

    std::vector<GameProtoObjectData> mDatas_;
    std::vector<std::string> mGroupNames_;
    /// Indices below this one are kept for entries that state theirs. Only the main list's counts.
    int mFirstFreeIndex_ = 0;
};
