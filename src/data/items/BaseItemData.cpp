/*
 * Holds what item records share: their identity as table and row, their texts, their saved form
 * and their creation with a count. Derived Init methods call the base one first and mark the data
 * ready at the end.
 */
#include "data/items/BaseItemData.h"

#include "data/Tables.h"
#include "framework/localization/Localizer.h"
#include "tables/Cannon.h"

const GameDataContainer& BaseItemData::GetTamriData() {
    return Tables().Set(DataSet::eMain);
}

const GameDataContainer& BaseItemData::GetOrvelData() {
    return Tables().Set(DataSet::eSecond);
}

std::string BaseItemData::ToString() const {
    return fmt::format(" {0}{1}:{2}:{3}", mName_(), mDataTypeIndex_, mDataIndex_, mCount_);
}

std::string BaseItemData::ToGoodItemString() const {
    // Table 12, row 34 and count 5 give "120034:5". Rows must stay below 10000, or the key would
    // equal that of a row in the next table.
    return fmt::format("{0}:{1}", static_cast<uint32_t>(mDataTypeIndex_ * kGoodsKeyTableFactor + mDataIndex_), mCount_);
}

void BaseItemData::Init(int typeIndex, int dataIndex) {
    mDataTypeIndex_ = typeIndex;
    mDataIndex_ = dataIndex;
    mIsAsyncDataReady_ = false;
}

engine::Routine BaseItemData::LoadAsyncData() {
    co_await engine::NextFrame();
}

std::string BaseItemData::mName_() const {
    return Localizer::Get(mNameKey_);
}

std::string BaseItemData::mDescription_() const {
    return Localizer::Get(mDescriptionKey_);
}

bool BaseItemData::Visit(Json& obj) const {
    json::Put(obj, "BaseItemType", static_cast<int>(mBaseItemType_));
    json::Put(obj, "DataTypeIndex", mDataTypeIndex_);
    json::Put(obj, "DataIndex", mDataIndex_);
    json::Put(obj, "Count", mCount_);
    return true;
}

void BaseItemData::LoadBy(const Json& obj) {
    // Init is virtual, so the record's own class rebuilds itself. Table and row must already be
    // set, since obj is not read here.
    Init(mDataTypeIndex_, mDataIndex_);
}

std::shared_ptr<BaseItemData> BaseItemData::CreateCounted(int table, int row, int count) {
    using enum BaseItemType;
    // Refuses cannons before any record is made.
    if (row < 0 || table == tables::Cannon::kNumber) return nullptr;
    const auto record = CreateBaseItem(table, row);
    if (!record) return nullptr;
    const BaseItemType kind = record->mBaseItemType_;
    // Other kinds keep the count that their own creation gave them, whatever was asked for.
    if (kind == eItem || kind == eEquipment || kind == eCrystal) record->mCount_ = count;
    return record;
}
