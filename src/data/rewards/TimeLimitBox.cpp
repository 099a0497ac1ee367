/*
 * Sets up a timed box from its table row, and saves or restores its progress. Visit writes the row
 * and the changing state but no prices or contents; InitWithJsonObj gets those back by running
 * Init on the saved row, then lays the saved state over it.
 */
#include "data/rewards/TimeLimitBox.h"

#include "data/Tables.h"
#include "data/items/ItemType.h"
#include "engine/core/base/Log.h"
#include "framework/localization/Localizer.h"
#include "tables/Item.h"
#include "tables/TimedBox.h"

namespace column = tables::TimedBox;

void TimeLimitBox::Init(int row) {
    mIndex_ = row;
    mState_ = TimeLimitBoxState::eLocked;
    mOpenTime_ = 0;
    mNewTag_ = true;
    mQueueTag_ = false;
    mNameKey_ = Cell(column::Name, row);
    mCostTime_ = Cell(column::Seconds, row);
    mCostDiamond_ = Cell(column::Diamonds, row);
    mGoldCount_ = Cell(column::GoldPerRank, row);
    mGoldFloatCount_ = Cell(column::GoldSpread, row);
    ReadContents(row);
}

void TimeLimitBox::ReadContents(int row) {
    // The contents are the box's links to the item table, where the linked row is the item kind;
    // only the first link counts.
    const std::vector<DataLinkList> links = LinksTo(tables::Item::kNumber, column::kTable, row);
    if (links.empty()) return;
    const DataLinkList& contents = links.front();
    switch (static_cast<ItemType>(contents.row)) {
        case ItemType::eDiamond:
            mDiamondMinCount_ = contents.Value(0);
            mDiamondMaxCount_ = contents.Value(1);
            break;
        case ItemType::eGold:
            mBaseGoldCount_ = contents.Value(0);
            break;
        default:
            engine::Log::Error("TimeLimitBox-Init-Failed!");
    }
}

std::string TimeLimitBox::mName_() const {
    return Localizer::Get(mNameKey_);
}

bool TimeLimitBox::Visit(Json& obj) const {
    json::Put(obj, "BoxIndex", mIndex_);
    json::Put(obj, "BoxState", static_cast<int>(mState_));
    json::Put(obj, "BoxOpenTime", mOpenTime_);
    json::Put(obj, "BoxNewTag", mNewTag_);
    json::Put(obj, "BoxQueueTag", mQueueTag_);
    return true;
}

void TimeLimitBox::InitWithJsonObj(const Json& obj) {
    // Init must come first, because it resets the state, open time and tags that the next lines
    // restore. Without a saved row it does not run, and absent members keep their present values.
    if (const auto row = json::Int(obj, "BoxIndex")) Init(*row);
    if (const auto state = json::Int(obj, "BoxState")) mState_ = static_cast<TimeLimitBoxState>(*state);
    mOpenTime_ = json::Long(obj, "BoxOpenTime").value_or(mOpenTime_);
    mNewTag_ = json::Bool(obj, "BoxNewTag").value_or(mNewTag_);
    mQueueTag_ = json::Bool(obj, "BoxQueueTag").value_or(mQueueTag_);
}
