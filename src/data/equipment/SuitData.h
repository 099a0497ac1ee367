#pragma once

#include <vector>

#include "data/loading/RecordAssets.h"
#include "data/skills/ExtraSkill.h"

/// A set of equipment whose bonuses unlock with the number of its pieces that are worn.
class SuitData : public RecordAssets {
public:
    void Init(int row);
    std::string mName_() const;
    void GetIcon(SpriteCallback callback) const { LoadSprite(mIconPath_, std::move(callback)); }

    int mIndex_ = 0;
    std::string mNameKey_;
    /// A bonus's lock index is the number of pieces that it needs.
    std::vector<ExtraSkill> mExtraSkillList;
    std::string mSuitEffect_;
    std::string mSuitSpecialEffect_;
    /// The plane that the suit belongs to, or -1.
    int mSuitPlaneIndex_ = -1;
    std::string mIconPath_;
};
