#include "data/items/ItemData.h"

#include "data/RunningFacts.h"
#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/rules/FeatureStages.h"
#include "framework/Prelude.h"
#include "tables/Item.h"

namespace {

namespace column = tables::Item;
using enum ItemType;
using Candidates = std::vector<RowRef>;

/// The split roll gives skill-module material earlier than the other rolls do.
constexpr int kSplitRollSkillMaterialStage = 3;

bool HasReached(int stage) {
    return Facts().ReachedStage() >= stage;
}

Candidates EquipmentCandidates(int itemRow) {
    Candidates candidates;
    for (const DataLinkList& link : Links(column::kTwin, itemRow)) {
        if (BaseEquipmentData::GoodTypeOf(link.table) != GoodType::eNone) candidates.push_back({link.table, link.row});
    }
    return candidates;
}

Candidates MaterialCandidates(int itemRow, bool withSkillMaterial) {
    Candidates candidates;
    for (const DataLinkList& link : LinksTo(column::kNumber, column::kTwin, itemRow)) {
        const auto type = static_cast<ItemType>(link.row);
        if ((type >= eMaterialWeapon && type <= eMaterialWingman) || (type == eMaterialSkillEq && withSkillMaterial)) {
            candidates.push_back({link.table, link.row});
        }
    }
    return candidates;
}

Candidates PilotMaterialCandidates() {
    Candidates candidates;
    for (int row = static_cast<int>(eMaterialPilot0); row <= static_cast<int>(eMaterialPilot6); ++row) {
        candidates.push_back({column::kNumber, row});
    }
    return candidates;
}

int PickIndex(const Candidates& candidates) {
    return Random::Range(0, static_cast<int>(candidates.size()));
}

std::shared_ptr<BaseItemData> Make(RowRef goods, int count) {
    auto record = BaseItemData::CreateBaseItem(goods.table, goods.row);
    if (record) record->mCount_ = count;
    return record;
}

void Append(ItemList& list, RowRef goods, int count) {
    if (auto record = Make(goods, count)) list.push_back(std::move(record));
}

/// From half to one and a half times an even share. The last candidate takes all that is left.
int RollShare(int remaining, int candidateCount) {
    if (candidateCount == 1) return remaining;
    const int even = remaining / candidateCount;  // a whole share: the remainder goes to later candidates
    const auto share = static_cast<float>(even);
    return Random::Range(FloorToInt(share * 0.5f), std::max(FloorToInt(share * 1.5f), 1) + 1);
}

/// Equipment does not stack, so it comes piece by piece.
void Deal(int count, Candidates candidates, bool stacks, ItemList& list) {
    for (int remaining = count; remaining > 0 && !candidates.empty();) {
        const int index = PickIndex(candidates);
        const RowRef goods = candidates[index];
        const int share = RollShare(remaining, std::ssize(candidates));
        candidates.erase(candidates.begin() + index);
        const int stackSize = stacks ? share : 1;
        for (int dealt = 0; dealt < share; dealt += stackSize) Append(list, goods, stackSize);
        remaining -= share;
    }
}

}  // namespace

std::shared_ptr<ItemData> ItemData::Create(ItemType type, int count) {
    return std::static_pointer_cast<ItemData>(Make({column::kNumber, static_cast<int>(type)}, count));
}

void ItemData::Init(int typeIndex, int row) {
    BaseItemData::Init(typeIndex, row);
    mCount_ = 1;
    mBaseItemType_ = BaseItemType::eItem;
    mItemType_ = static_cast<ItemType>(row);
    mNameKey_ = Cell(column::Name, row);
    mDescriptionKey_ = Cell(column::Description, row);
    mQualityType_ = CellAs<QualityType>(column::Quality, row);
    mIconSpritePath_ = Cell(column::Icon, row);
    mHDIconSpritePath_ = Cell(column::LargeIcon, row);
    mIconSpriteENPath_ = Cell(column::EnglishIcon, row);
    mTimestamp_ = 0;
    MarkAsyncDataReady();
}

bool ItemData::IsSameItem(const ItemData& other) const {
    return mDataTypeIndex_ == other.mDataTypeIndex_ && mDataIndex_ == other.mDataIndex_ && mCount_ == other.mCount_;
}

ItemData::RandomKind ItemData::RandomItemType() const {
    const auto within = [this](ItemType first, ItemType last) { return mItemType_ >= first && mItemType_ <= last; };
    if (within(eRandEquip1, eRandEquip6) || within(eRandEquipSkillWhite, eRandEquipChipPurple) ||
        within(eRandEquipSkillYellow, eRandEquipEnd) || mItemType_ == eRandEquipPurpleExceptWeapon ||
        mItemType_ == eRandEquip1_Chase) {
        return eRandomEquipment;
    }
    return mItemType_ == eRandMaterial || mItemType_ == eRandMaterialPilot ? eRandomMaterial : eNotRandom;
}

std::shared_ptr<ItemList> ItemData::GetRandomList() {
    if (!mRandomList_) mRandomList_ = std::make_shared<ItemList>();
    ItemList& list = *mRandomList_;
    list.clear();
    if (RandomItemType() == eRandomEquipment) {
        Deal(mCount_, EquipmentCandidates(mDataIndex_), false, list);
    } else if (mItemType_ == eRandMaterial) {
        Deal(mCount_, MaterialCandidates(mDataIndex_, HasReached(FeatureStages::UL_EquipSkill1)), true, list);
    } else if (mItemType_ == eRandMaterialPilot) {
        Deal(mCount_, PilotMaterialCandidates(), true, list);
    } else {
        Append(list, {mDataTypeIndex_, mDataIndex_}, mCount_);
    }
    return mRandomList_;
}

std::shared_ptr<ItemList> ItemData::GetNewRandomList() {
    mRandomList_ = nullptr;
    return GetRandomList();
}

std::shared_ptr<BaseItemData> ItemData::GetRandomItem(bool forceRefresh) {
    if (!mRandomItem_ || forceRefresh) mRandomItem_ = RollOne();
    return *mRandomItem_ ? *mRandomItem_ : shared_from_this();
}

std::shared_ptr<BaseItemData> ItemData::RollOne() const {
    const auto pick = [](const Candidates& candidates, int count) {
        return candidates.empty() ? nullptr : Make(candidates[PickIndex(candidates)], count);
    };
    if (RandomItemType() == eRandomEquipment) return pick(EquipmentCandidates(mDataIndex_), 1);
    return mItemType_ == eRandMaterial ? pick(MaterialCandidates(mDataIndex_, true), mCount_) : nullptr;
}

std::optional<ItemList> ItemData::GetRandomItems() const {
    if (mItemType_ != eRandMaterial) return std::nullopt;
    const Candidates candidates = MaterialCandidates(mDataIndex_, HasReached(kSplitRollSkillMaterialStage));
    OrderedMap<int, int> tallies;
    for (int unit = 0; unit < mCount_ && !candidates.empty(); ++unit) ++tallies[PickIndex(candidates)];
    ItemList stacks;
    for (const auto& [index, tally] : tallies) Append(stacks, candidates[index], tally);
    return stacks;
}
