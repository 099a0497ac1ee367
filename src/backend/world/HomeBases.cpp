/*
 * Keeps a player's base and stock as serialized messages, one row for each uuid in two tables.
 * HomeBase::Open loads both into memory, the Find, Entry and Deck methods hand out pointers and
 * references into those copies, and changes reach the database when Save writes both back. A
 * pointer to a deck should not be kept across a later Deck or DropDeckIfEmpty call, which may
 * reorder or delete entries.
 */
#include "backend/world/HomeBases.h"

#include <algorithm>
#include <stdexcept>

#include "backend/store/Database.h"

namespace backend {
namespace {

template <class Message>
std::optional<Message> LoadFrom(Database& db, const char* sql, const std::string& uuid, const char* what) {
    const std::optional<std::string> bytes = db.QueryText(sql, {uuid});
    if (!bytes) return std::nullopt;
    Message message;
    // A missing row gives nothing but unreadable bytes throw, so a damaged record is not taken for
    // a new player's and overwritten by an empty one.
    if (!message.ParseFromString(*bytes)) throw std::runtime_error(what);
    return message;
}

/// A platform's or a boss's kind: its id without the level that it may carry.
uint32_t KindOf(uint32_t itemId) {
    // 110002001 and 110002007 both give 110002000, the table and row with the last three digits
    // cleared.
    return itemId - itemId % home_ids::kPerRow;
}

template <class Item>
Item* FindKind(google::protobuf::RepeatedPtrField<Item>& items, uint32_t itemId) {
    for (Item& item : items)
        if (KindOf(item.itemid()) == KindOf(itemId)) return &item;
    return nullptr;
}

}  // namespace

std::optional<HomelandPlayer> HomeBases::Load(Database& db, const std::string& uuid) {
    return LoadFrom<HomelandPlayer>(db, "SELECT record FROM home_bases WHERE uuid = ?", uuid,
                                    "a stored home base is damaged");
}

void HomeBases::Save(Database& db, const std::string& uuid, const HomelandPlayer& base) {
    db.Execute(
        "INSERT INTO home_bases (uuid, record) VALUES (?, ?) ON CONFLICT (uuid) DO UPDATE SET record = excluded.record",
        {uuid, Blob{base.SerializeAsString()}});
}

RewardItems HomeBases::LoadStock(Database& db, const std::string& uuid) {
    return LoadFrom<RewardItems>(db, "SELECT record FROM home_stocks WHERE uuid = ?", uuid,
                                 "a stored homeland stock is damaged")
        .value_or(RewardItems());
}

void HomeBases::SaveStock(Database& db, const std::string& uuid, const RewardItems& stock) {
    db.Execute(
        "INSERT INTO home_stocks (uuid, record) VALUES (?, ?) ON CONFLICT (uuid) DO UPDATE SET record = "
        "excluded.record",
        {uuid, Blob{stock.SerializeAsString()}});
}

HomeBase HomeBase::Open(Database& db, std::string uuid) {
    HomeBase home;
    std::optional<HomelandPlayer> record = HomeBases::Load(db, uuid);
    // Follows the base alone: a player with a stored stock but no base still counts as new.
    home.mIsNew_ = !record;
    if (record) home.mRecord_ = std::move(*record);
    home.mStock_ = HomeBases::LoadStock(db, uuid);
    // Moved last, because both loads above read it.
    home.mUuid_ = std::move(uuid);
    return home;
}

HLPlatformConfigData* HomeBase::FindDeck(int position) {
    for (HLPlatformConfigData& deck : *mRecord_.mutable_platformarray())
        if (deck.position() == position) return &deck;
    return nullptr;
}

HLPlatformConfigData& HomeBase::Deck(int position) {
    if (HLPlatformConfigData* deck = FindDeck(position)) return *deck;
    auto& decks = *mRecord_.mutable_platformarray();
    HLPlatformConfigData& added = *decks.Add();
    added.set_position(position);
    std::stable_sort(decks.begin(), decks.end(), [](const HLPlatformConfigData& a, const HLPlatformConfigData& b) {
        return a.position() < b.position();
    });
    // Looked up again because the sort moves entries about, and `added` may now refer to another
    // deck's.
    return *FindDeck(position);
}

void HomeBase::DropDeckIfEmpty(int position) {
    auto& decks = *mRecord_.mutable_platformarray();
    for (int i = 0; i < decks.size(); ++i) {
        const HLPlatformConfigData& deck = decks.Get(i);
        if (deck.position() != position) continue;
        // Goes by whether the fields are present, not by what they hold. Deleting shifts the later
        // indexes, which does no harm as the loop ends here.
        if (!deck.has_platform() && !deck.has_boss() && deck.hl_cannondata_size() == 0) decks.DeleteSubrange(i, 1);
        return;
    }
}

HLPlatformItem* HomeBase::FindPlatform(uint32_t itemId) {
    return FindKind(*mStock_.mutable_platformarray(), itemId);
}

HLBossPlaneItem* HomeBase::FindBoss(uint32_t itemId) {
    return FindKind(*mStock_.mutable_bossplanearray(), itemId);
}

HLCannonItem* HomeBase::FindCannon(uint32_t itemId) {
    for (HLCannonItem& cannon : *mStock_.mutable_cannonarray())
        if (cannon.itemid() == itemId) return &cannon;
    return nullptr;
}

HLCannonItem& HomeBase::CannonEntry(uint32_t itemId) {
    if (HLCannonItem* cannon = FindCannon(itemId)) return *cannon;
    HLCannonItem& added = *mStock_.add_cannonarray();
    added.set_itemid(itemId);
    return added;
}

HLPlatformItem& HomeBase::PlatformEntry(uint32_t itemId) {
    if (HLPlatformItem* platform = FindPlatform(itemId)) return *platform;
    HLPlatformItem& added = *mStock_.add_platformarray();
    // Stored in the form that home_ids::Platform builds, whatever the remainder asked with:
    // 110002005 is kept as 110002001.
    added.set_itemid(KindOf(itemId) + 1);
    // On no deck yet; left unset, the position would read as 0 and not as -1.
    added.set_position(-1);
    return added;
}

HLBossPlaneItem& HomeBase::BossEntry(uint32_t itemId) {
    if (HLBossPlaneItem* boss = FindBoss(itemId)) return *boss;
    HLBossPlaneItem& added = *mStock_.add_bossplanearray();
    added.set_itemid(KindOf(itemId) + 1);
    added.set_position(-1);
    return added;
}

// Two separate writes, so the caller's transaction is what keeps base and stock in step if the
// second one fails.
void HomeBase::Save(Database& db) const {
    HomeBases::Save(db, mUuid_, mRecord_);
    HomeBases::SaveStock(db, mUuid_, mStock_);
}

}  // namespace backend
