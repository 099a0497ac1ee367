/*
 * Fills a cannon, which is both an item and a homeland unit, from one row of the table Cannon. Its
 * icon is not loaded by path like other items' but taken from the cannon atlas by name.
 */
#include "data/homeland/HomelandCannonData.h"

#include "data/RunningFacts.h"
#include "data/homeland/HomelandColumns.h"
#include "engine/core/base/Strings.h"
#include "engine/render/assets/SpriteSheet.h"
#include "framework/Prelude.h"
#include "tables/Cannon.h"

void HomelandCannonData::Init(int typeIndex, int row) {
    namespace column = tables::Cannon;
    // Runs first because it marks the data as not ready; the call at the end of Init reverses
    // that.
    BaseItemData::Init(typeIndex, row);
    mCount_ = 1;
    mBaseItemType_ = BaseItemType::eCannon;
    mNameKey_ = Cell(column::Name, row);
    mDescriptionKey_ = Cell(column::Description, row);
    HOMELAND_COLUMNS(column).Read(row, *this);
    mEnergyLimit_ = Cell(column::Energy, row);
    mEnergyLimitIncrease_ = Cell(column::EnergyPerLevel, row);
    mNormalEmitterPath_ = Cell(column::Emitter, row);
    mRampageEmitterPath_ = Cell(column::RampageEmitter, row);
    mCannonTemplatePath_ = Cell(column::Prefab, row);
    mCrazyAI_ = Cell(column::RampageAi, row);
    mThumbnail_ = Cell(column::Thumbnail, row);
    mDismantleItemList_.clear();
    // Links give what dismantling yields: the linked row and, as the first value, its count.
    for (const DataLinkList& link : Links(column::kTable, row))
        mDismantleItemList_.emplace_back(link.row, link.Value(0));
    mForgeIndex_ = Cell(column::ForgesInto, row).row;
    MarkAsyncDataReady();
}

void HomelandCannonData::GetIcon(SpriteCallback callback) const {
    // Turning dots into slashes makes the name the last piece but one: "folder/name.png" splits
    // into folder, name, png and yields "name". A path with fewer than two pieces gives null.
    const std::vector<std::string> pieces = Split(ReplaceAll(mIconPath_, ".", "/"), '/');
    const auto atlas = Facts().CannonIcons();
    callback(atlas && pieces.size() >= 2 ? atlas->Find(pieces[pieces.size() - 2]) : nullptr);
}
