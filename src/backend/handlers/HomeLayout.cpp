// The layout of the player's base: a platform on a deck (145), a cannon on a platform's slot (146), a boss plane on a
// deck (147) and a booster in one of the four slots (210). Each reply carries the whole layout, and its sets the new
// count of every record that the request touched, 0 included, which the client puts in place of its own.

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "data/table/DataSets.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Layout.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Booster.h"
#include "tables/Cannon.h"
#include "tables/Guardian.h"
#include "tables/Item.h"
#include "tables/Platform.h"

namespace backend {
namespace {

/// The furthest stage from which each deck opens: the homeland itself, then the second and the third deck.
constexpr int kDeckStages[HomeBase::kDecks] = {15, 22, 29};
/// More slots than any platform has.
constexpr int kMostSlots = 16;
/// A booster's goods id is its item row plus this.
constexpr uint32_t kBoosterIdBase = 110000;
/// The link's values: the strength, then the hours.
constexpr int kBoosterHoursValue = 1;
constexpr int64_t kSecondsPerHour = 3600;

// Loads the player's record from the database on each call; the deck check sets its chapter
// against the stage that a deck needs.
int Furthest(Call& call) {
    return static_cast<int>(Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter());
}

// The range check must come first, because position then indexes kDeckStages. Position 1 needs
// stage 22: a player at 21 is refused, one at 22 passes. The platform, cannon and boss handlers
// call this before they open the base, for removals too.
void CheckDeck(Call& call, int position) {
    if (position < 0 || position >= HomeBase::kDecks) throw Refusal(ServerError::eBadRequest, "no such deck");
    if (Furthest(call) < kDeckStages[position]) throw Refusal(ServerError::eNotUnlocked, "the deck is locked");
}

// Checks a cannon's item id by its three parts, table, row and level, and gives the row. The row
// is checked against the table's size because the caller reads the table with it.
int CannonRow(Call& call, uint32_t itemId) {
    const int row = home_ids::Row(itemId);
    if (home_ids::Table(itemId) != home_ids::kCannonTable || row >= call.tables.RowCount(tables::Cannon::kTable) ||
        home_ids::Level(itemId) < 1) {
        throw Refusal(ServerError::eNoSuchThing, "no such cannon");
    }
    return row;
}

// The row alone decides the energy, so a cannon takes the same at every level. An id that is no
// cannon throws out of here, and so out of EnergyUsed too.
int Energy(Call& call, uint32_t cannonId) {
    return call.tables.Read(tables::Cannon::Energy, CannonRow(call, cannonId));
}

/// The energy that a deck's cannons take, less the one on a slot that is being filled anew.
int EnergyUsed(Call& call, const HLPlatformConfigData& deck, int skippedSlot) {
    // Slots are never negative, so a caller that passes -1 skips none and gets the sum of the
    // whole deck.
    int used = 0;
    for (const HLCannonConfigData& placed : deck.hl_cannondata())
        if (placed.equipbatteryindex() != skippedSlot) used += Energy(call, placed.cannon().itemid());
    return used;
}

/// Puts the deck's cannons back in store, and books their new counts in the set.
void ReturnCannons(HomeBase& home, HLPlatformConfigData& deck, RewardItems& touched) {
    // All the counts go up before any is copied into the set. With 3 in store and two of the same
    // cannon on the deck, the copy is made when the count already stands at 5.
    for (const HLCannonConfigData& placed : deck.hl_cannondata()) {
        HLCannonItem& stock = home.CannonEntry(placed.cannon().itemid());
        stock.set_count(stock.count() + 1);
    }
    for (const HLCannonConfigData& placed : deck.hl_cannondata()) {
        const uint32_t id = placed.cannon().itemid();
        const bool booked = std::ranges::any_of(touched.cannonarray(), [&](const auto& c) { return c.itemid() == id; });
        if (!booked) *touched.add_cannonarray() = *home.FindCannon(id);
    }
    // Comes last, since both loops above read the ids from this list.
    deck.clear_hl_cannondata();
}

// Keeps one record for each item id, the latest. A platform that moves between decks is booked
// twice in one request, first with position -1 and then with its new deck, and the client must get
// only the second.
template <class Item>
void Book(google::protobuf::RepeatedPtrField<Item>& set, const Item& item) {
    for (Item& booked : set) {
        if (booked.itemid() == item.itemid()) {
            booked = item;
            return;
        }
    }
    *set.Add() = item;
}

/// Takes the platform off its deck, with the cannons that stood on it.
void TakePlatformOff(HomeBase& home, HLPlatformItem& platform, RewardItems& touched) {
    // A position of -1 means that the platform is in store, so there is no deck to clear.
    if (HLPlatformConfigData* deck = platform.position() >= 0 ? home.FindDeck(platform.position()) : nullptr) {
        ReturnCannons(home, *deck, touched);
        deck->clear_platform();
        home.DropDeckIfEmpty(platform.position());
    }
    // The position is reset only after the deck has been found and dropped by it, and before the
    // booking, so that the booked copy already says -1.
    platform.set_position(-1);
    Book(*touched.mutable_platformarray(), platform);
}

// Either clears the deck or puts an owned platform on it. Putting may touch three things: the
// platform that stood there goes to store, the newcomer leaves its old deck, and the target's
// cannons go to store if the newcomer cannot carry them.
PlaneTcp::RespHomelandSetPlatform HomelandSetPlatform(Call& call, const PlaneTcp::ReqHomelandSetPlatform& request) {
    CheckDeck(call, request.position());
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    PlaneTcp::RespHomelandSetPlatform reply;
    RewardItems& touched = *reply.mutable_increase();
    HLPlatformConfigData* deck = home.FindDeck(request.position());
    if (request.isremove()) {
        if (!deck || !deck->has_platform()) throw Refusal(ServerError::eNoSuchThing, "no platform on the deck");
        // The deck holds only a copy of the platform; the position to change is on the owned item,
        // which is looked up by the copy's id.
        HLPlatformItem* platform = home.FindPlatform(deck->platform().itemid());
        if (!platform) throw Refusal(ServerError::eNoSuchThing, "the platform is not owned");
        TakePlatformOff(home, *platform, touched);
    } else {
        HLPlatformItem* platform = home.FindPlatform(request.platform().itemid());
        if (!platform || platform->count() < 1) throw Refusal(ServerError::eNoSuchThing, "the platform is not owned");
        // A platform that already stands on this deck changes nothing, and the reply then carries
        // the layout with no counts.
        if (platform->position() != request.position()) {
            // The one that stood there goes to store; the cannons stay on the deck while the newcomer's energy
            // carries them.
            if (deck && deck->has_platform()) {
                if (HLPlatformItem* standing = home.FindPlatform(deck->platform().itemid())) {
                    standing->set_position(-1);
                    Book(*touched.mutable_platformarray(), *standing);
                }
            }
            // Cannons do not travel with a platform: those on its old deck go back to store here.
            if (platform->position() >= 0) TakePlatformOff(home, *platform, touched);
            // The deck is asked for anew, since it may not have existed when deck was looked up,
            // and dropping the old deck may have changed the list.
            HLPlatformConfigData& target = home.Deck(request.position());
            const int limit = call.tables.Read(tables::Platform::Energy, home_ids::Row(platform->itemid()));
            // A total equal to the limit still fits. Otherwise all the cannons go to store, not
            // just enough of them to fit.
            if (EnergyUsed(call, target, -1) > limit) ReturnCannons(home, target, touched);
            // Set before the item is copied to the deck and the set, so that both copies carry the
            // new position.
            platform->set_position(request.position());
            *target.mutable_platform() = *platform;
            Book(*touched.mutable_platformarray(), *platform);
        }
    }
    home.Save(call.db);
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

// Fills, replaces or empties one slot. All checks come before the first change of a count, and the
// cannon that stood on the slot goes back to store in the same request.
PlaneTcp::RespHomelandSetCannon HomelandSetCannon(Call& call, const PlaneTcp::ReqHomelandSetCannon& request) {
    CheckDeck(call, request.position());
    const int slot = request.equipindex();
    if (slot < 0 || slot >= kMostSlots) throw Refusal(ServerError::eBadRequest, "no such slot");
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    HLPlatformConfigData* deck = home.FindDeck(request.position());
    if (!deck || !deck->has_platform()) throw Refusal(ServerError::eNoSuchThing, "no platform on the deck");
    auto& placed = *deck->mutable_hl_cannondata();
    const auto standing = std::ranges::find_if(placed, [&](const auto& c) { return c.equipbatteryindex() == slot; });
    std::vector<uint32_t> touched;
    if (request.isremove()) {
        if (standing == placed.end()) throw Refusal(ServerError::eNoSuchThing, "no cannon on the slot");
    } else {
        const uint32_t id = request.cannon().itemid();
        // Called only for its check; the row is not needed here.
        CannonRow(call, id);
        HLCannonItem* stock = home.FindCannon(id);
        if (!stock || stock->count() < 1) throw Refusal(ServerError::eNotEnoughItems, "the cannon is not in store");
        const int limit = call.tables.Read(tables::Platform::Energy, home_ids::Row(deck->platform().itemid()));
        // The slot's present cannon is left out, since it makes way. With a limit of 100 and
        // cannons of 40 and 30, replacing the 30 by a 55 gives 40 + 55 = 95 and passes.
        if (EnergyUsed(call, *deck, slot) + Energy(call, id) > limit)
            throw Refusal(ServerError::eLimitReached, "the platform's energy is short");
        stock->set_count(stock->count() - 1);
        touched.push_back(id);
    }
    // Runs for a removal and for a replacement. The id is copied out first because the erase ends
    // the iterator.
    if (standing != placed.end()) {
        const uint32_t back = standing->cannon().itemid();
        HLCannonItem& stock = home.CannonEntry(back);
        stock.set_count(stock.count() + 1);
        placed.erase(standing);
        // Replacing a cannon by one of the same id takes one from store and puts one back, so the
        // count ends as it began and the id must be listed once.
        if (std::ranges::find(touched, back) == touched.end()) touched.push_back(back);
    }
    if (!request.isremove()) {
        HLCannonConfigData& added = *placed.Add();
        added.mutable_cannon()->set_itemid(request.cannon().itemid());
        added.mutable_cannon()->set_count(1);
        added.set_equipbatteryindex(slot);
        // Keeps the deck's cannons in slot order. The sort moves elements, so added may no longer
        // mean the new cannon after it.
        std::ranges::sort(placed, {}, &HLCannonConfigData::equipbatteryindex);
    }
    home.Save(call.db);
    PlaneTcp::RespHomelandSetCannon reply;
    // Only ids were gathered, so the counts are read here, after both the taking and the
    // returning.
    for (const uint32_t id : touched) *reply.mutable_increase()->add_cannonarray() = *home.FindCannon(id);
    // The call alone marks the field as set, so the reply carries it though it is empty.
    reply.mutable_reduce();
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

// Works like the platform handler, but a boss plane needs no platform under it and takes no
// energy, and the deck's cannons are left alone.
PlaneTcp::RespHomelandSetBoss HomelandSetBoss(Call& call, const PlaneTcp::ReqHomelandSetBoss& request) {
    CheckDeck(call, request.position());
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    PlaneTcp::RespHomelandSetBoss reply;
    RewardItems& touched = *reply.mutable_change();
    HLPlatformConfigData* deck = home.FindDeck(request.position());
    if (request.isremove()) {
        if (!deck || !deck->has_boss()) throw Refusal(ServerError::eNoSuchThing, "no boss on the deck");
        // The deck is cleared even if the record holds no such boss plane; there is then just no
        // count to book.
        if (HLBossPlaneItem* boss = home.FindBoss(deck->boss().itemid())) {
            boss->set_position(-1);
            Book(*touched.mutable_bossplanearray(), *boss);
        }
        deck->clear_boss();
        home.DropDeckIfEmpty(request.position());
    } else {
        // The boss plane's id comes in the request's platform field.
        HLBossPlaneItem* boss = home.FindBoss(request.platform().itemid());
        if (!boss || boss->count() < 1) throw Refusal(ServerError::eNoSuchThing, "the boss plane is not owned");
        if (boss->position() != request.position()) {
            if (deck && deck->has_boss()) {
                if (HLBossPlaneItem* standing = home.FindBoss(deck->boss().itemid())) {
                    standing->set_position(-1);
                    Book(*touched.mutable_bossplanearray(), *standing);
                }
            }
            // The old deck is found and dropped by the boss plane's position, so this must run
            // before the new position is set.
            if (HLPlatformConfigData* old = boss->position() >= 0 ? home.FindDeck(boss->position()) : nullptr) {
                old->clear_boss();
                home.DropDeckIfEmpty(boss->position());
            }
            boss->set_position(request.position());
            *home.Deck(request.position()).mutable_boss() = *boss;
            Book(*touched.mutable_bossplanearray(), *boss);
        }
    }
    home.Save(call.db);
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

/// The hours for which a booster of that item row runs, from the kinds' table; nothing for no booster.
std::optional<int> BoosterHours(Call& call, int itemRow, int* kind) {
    // The row of the booster table is the kind, and its links name the items of that kind. The
    // first match wins, and kind is written only on a match.
    for (int row = 0; row < call.tables.RowCount(tables::Booster::kTable); ++row) {
        for (const DataLinkList& link : call.tables.Links(tables::Booster::kTable, row)) {
            if (link.table == tables::Item::kNumber && link.row == itemRow && link.values.size() > kBoosterHoursValue) {
                *kind = row;
                return link.Value(kBoosterHoursValue);
            }
        }
    }
    return std::nullopt;
}

// Starts a booster in a slot for its full hours from now, in place of whatever the slot held.
// Nothing is spent until the booster is known and its kind is found to run in no other slot.
PlaneTcp::RespHomelandSetSkillItem HomelandSetSkillItem(Call& call, const PlaneTcp::ReqHomelandSetSkillItem& request) {
    const int slot = request.position();
    if (slot < 0 || slot >= HomeBase::kBoosterSlots) throw Refusal(ServerError::eBadRequest, "no such booster slot");
    const uint32_t goods = request.skillitemid();
    int kind = -1;
    // The comparison guards the unsigned subtraction, which would wrap for a smaller id. Goods
    // 110005 gives item row 5.
    const std::optional<int> hours =
        goods > kBoosterIdBase ? BoosterHours(call, static_cast<int>(goods - kBoosterIdBase), &kind) : std::nullopt;
    if (!hours) throw Refusal(ServerError::eNoSuchThing, "no such booster");
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    HomelandPlayer& record = home.Record();
    // The two lists run in parallel, one entry for each slot, and are indexed by slot below. If
    // either has another length, both start again with zeros, which mean an empty slot.
    if (record.skillitemarray_size() != HomeBase::kBoosterSlots ||
        record.skillendtimestamparray_size() != HomeBase::kBoosterSlots) {
        record.clear_skillitemarray();
        record.clear_skillendtimestamparray();
        for (int i = 0; i < HomeBase::kBoosterSlots; ++i) {
            record.add_skillitemarray(0);
            record.add_skillendtimestamparray(0);
        }
    }
    // The end times are kept in seconds, the call's clock in milliseconds.
    const int64_t now = call.nowMillis / 1000;
    // A kind runs in one slot at a time: another slot that runs it refuses, its own slot takes the new one.
    for (int other = 0; other < HomeBase::kBoosterSlots; ++other) {
        const uint32_t running = record.skillitemarray(other);
        int otherKind = -1;
        // Passes over the requested slot, empty slots and boosters that have run out; one that
        // ends at this very second counts as over.
        if (other == slot || running <= kBoosterIdBase || record.skillendtimestamparray(other) <= now) continue;
        if (BoosterHours(call, static_cast<int>(running - kBoosterIdBase), &otherKind) && otherKind == kind)
            throw Refusal(ServerError::eLimitReached, "that kind of booster runs in another slot");
    }
    call.ledger.Spend(Holding::eGoods, goods, 1);
    record.set_skillitemarray(slot, goods);
    // Time left on the slot's earlier booster is not added. Eight hours from second 1000000 end at
    // 1028800.
    record.set_skillendtimestamparray(slot, now + *hours * kSecondsPerHour);
    record.set_isshowbooster(true);
    home.Save(call.db);
    PlaneTcp::RespHomelandSetSkillItem reply;
    // Read after the spending, so it is the number left.
    reply.set_skillitemleft(static_cast<uint32_t>(call.ledger.Balance(Holding::eGoods, goods)));
    *reply.mutable_skillitemarray() = record.skillitemarray();
    *reply.mutable_skillendtimestamparray() = record.skillendtimestamparray();
    return reply;
}

// Nothing reads these constants by name; constructing them at start-up is what ties each request
// type to its handler.
const Registration kHomelandSetPlatform(PlaneTcp::HomelandSetPlatform, &HomelandSetPlatform);
const Registration kHomelandSetCannon(PlaneTcp::HomelandSetCannon, &HomelandSetCannon);
const Registration kHomelandSetBoss(PlaneTcp::HomelandSetBoss, &HomelandSetBoss);
const Registration kHomelandSetSkillItem(PlaneTcp::HomelandSetSkillItem, &HomelandSetSkillItem);

}  // namespace
}  // namespace backend
