/*
 * Translates between the server's homeland messages and the game's records. An item id packs
 * table, row and level into one number, which the first ConvertFrom takes apart and the other
 * overloads build on. Platforms and bosses carry their level in a field of its own and share the
 * two deck templates, while a cannon's level travels inside its id.
 */
#include "game/modes/homeland/HomelandConverters.h"

#include "protocol/common/Homeland.pb.h"
#include "tables/Cannon.h"
#include "tables/Guardian.h"
#include "tables/Platform.h"

namespace {

template <class Record, class Item>
std::shared_ptr<Record> DeckRecord(int table, const Item& item) {
    const auto record = std::make_shared<Record>();
    // Only the row is taken from the id; the table comes from the caller and the level from the
    // message.
    const int row = HomelandConverters::ConvertFrom(item.itemid()).row;
    record->InitData(table, row, item.level(), item.position(), item.count());
    return record;
}

template <class Item>
Item DeckItem(int table, const HL_DeckData& record) {
    Item item;
    item.set_itemid(HL_DataBase::ItemId(table, record.mDataIndex_));
    item.set_position(record.mEquipPosition_);
    item.set_level(record.mLv_);
    return item;
}

}  // namespace

HomelandConverters::ItemIdParts HomelandConverters::ConvertFrom(uint32_t itemId) {
    // The parts are stacked with the level lowest. If the factors were 1000000 and 100, the id
    // 12000503 would give table 12, row 5 and level 3.
    return {itemId / HL_DataBase::kIdTableFactor, itemId % HL_DataBase::kIdTableFactor / HL_DataBase::kIdRowFactor,
            itemId % HL_DataBase::kIdRowFactor};
}

std::shared_ptr<HL_PlatformData> HomelandConverters::ConvertFrom(const HLPlatformItem& item) {
    return DeckRecord<HL_PlatformData>(tables::Platform::kNumber, item);
}

std::shared_ptr<HL_CannonData> HomelandConverters::ConvertFrom(const HLCannonItem& item) {
    const ItemIdParts id = ConvertFrom(item.itemid());
    const auto cannon = std::make_shared<HL_CannonData>();
    cannon->InitData(tables::Cannon::kNumber, id.row, id.level, item.count());
    return cannon;
}

std::shared_ptr<HL_BossData> HomelandConverters::ConvertFrom(const HLBossPlaneItem& item) {
    return DeckRecord<HL_BossData>(tables::Guardian::kNumber, item);
}

std::shared_ptr<HL_CannonConfigData> HomelandConverters::ConvertFrom(const HLCannonConfigData& slot) {
    const auto record = std::make_shared<HL_CannonConfigData>();
    // The slot index is kept even when no cannon stands there, so an empty slot remains known by
    // its place.
    record->Init(slot.has_cannon() ? ConvertFrom(slot.cannon()) : nullptr, slot.equipbatteryindex());
    return record;
}

std::shared_ptr<HL_PlatformConfigData> HomelandConverters::ConvertFrom(const HLPlatformConfigData& deck) {
    const auto record = std::make_shared<HL_PlatformConfigData>();
    record->mPosition_ = deck.position();
    // The getter of an absent submessage returns a default instance, which would become a record
    // of row 0. The has check keeps the pointer null instead.
    if (deck.has_platform()) record->mPlatformData_ = ConvertFrom(deck.platform());
    record->mHL_CannnonConfigDataList_ = ConvertFrom(deck.hl_cannondata());
    if (deck.has_boss()) record->mBossData_ = ConvertFrom(deck.boss());
    return record;
}

HLPlatformItem HomelandConverters::ConvertTo(const HL_PlatformData& platform) {
    return DeckItem<HLPlatformItem>(tables::Platform::kNumber, platform);
}

HLCannonItem HomelandConverters::ConvertTo(const HL_CannonData& cannon) {
    HLCannonItem item;
    // The level must go into the id, since the reverse conversion reads it from there.
    item.set_itemid(HL_DataBase::ItemId(tables::Cannon::kNumber, cannon.mDataIndex_, cannon.mLv_));
    return item;
}

HLBossPlaneItem HomelandConverters::ConvertTo(const HL_BossData& boss) {
    return DeckItem<HLBossPlaneItem>(tables::Guardian::kNumber, boss);
}
