// What the player does to the goods of the home base besides laying them out: levelling platforms, cannons and
// guardians, dismantling and forging cannons, and buying platforms and guardians. Each checks its ids and counts
// against the tables and the stored base and stock, charges from the server's own tables, and answers with the new
// totals. A request resent with its token gets its first answer; the same step asked again by a new request finds
// the stored level moved on and is refused.

#include <algorithm>
#include <map>
#include <string>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/ItemRows.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "data/table/DataSets.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/homeland/Upgrades.pb.h"
#include "tables/Cannon.h"
#include "tables/CannonUpgrade.h"
#include "tables/Guardian.h"
#include "tables/GuardianUpgrade.h"
#include "tables/Platform.h"
#include "tables/PlatformUpgrade.h"

namespace backend {
namespace {

/// The grade from which a cannon can no longer be dismantled.
constexpr int kUndismantledQuality = 5;
// Matches the three cannon fields of a CannonCompositeGroup; CompositeCannon sizes its array with
// it, so the two must change together.
constexpr size_t kCannonsPerForge = 3;
/// The positions of the `Unlock` list that a price buys.
enum class Unlock { eLevel = 0, eDiamonds = 1, ePurchase = 2, eGold = 3, eSignIn = 4, eWeekCoins = 5, eLadder = 6 };

// The two price columns of one upgrade table. ChargeLevels reads both at the same row, which lets
// one routine charge platforms, cannons and guardians alike.
struct UpgradeCosts {
    Column<int> gold;
    Column<int> material;
};
constexpr UpgradeCosts kPlatformCosts{tables::PlatformUpgrade::Gold, tables::PlatformUpgrade::Material};
constexpr UpgradeCosts kCannonCosts{tables::CannonUpgrade::Gold, tables::CannonUpgrade::Material};
constexpr UpgradeCosts kGuardianCosts{tables::GuardianUpgrade::Gold, tables::GuardianUpgrade::Material};

// Joins the envelope token and the content, so equal content under a new token is a new request,
// and so is other content under an old token. The cast checks nothing at run time: Request has to
// be the message type that the registered handler takes.
template <class Request>
std::string RequestIdentity(const google::protobuf::Message& message) {
    return static_cast<const Request&>(message).reqbase().token() + "/" + Handlers::ContentIdentity(message);
}

// Rows are taken from ids that the client sent, so this has to run before the row is used to read
// a table.
void CheckRow(const Call& call, TableId table, int row) {
    if (row < 0 || row >= call.tables.RowCount(table)) throw Refusal(ServerError::eNoSuchThing, "no such row");
}

// The material is a reference into the item table, and a negative row there means that the kind
// names none. Callers resolve it before they charge, so such a kind is refused before anything is
// spent.
int64_t MaterialKey(const Call& call, Column<RowRef> material, int row) {
    const RowRef item = call.tables.Read(material, row);
    if (item.row < 0) throw Refusal(ServerError::eNoSuchThing, "no upgrade material");
    return GoodsKey(static_cast<ItemRow>(item.row));
}

/// Charges the steps from `from` up to `to` by the cost table, whose row r leads from level r + 1.
void ChargeLevels(Call& call, const UpgradeCosts& costs, int64_t materialKey, int from, int to) {
    // A raise from 3 to 5 takes two steps, 3 to 4 and 4 to 5, and so sums rows 2 and 3. `from`
    // must be at least 1, or the first row read would be -1; CheckRaise sees to that. Equal levels
    // would cost nothing.
    int64_t gold = 0;
    int64_t material = 0;
    for (int level = from; level < to; ++level) {
        gold += call.tables.Read(costs.gold, level - 1);
        material += call.tables.Read(costs.material, level - 1);
    }
    // Each holding is charged once with the sum of all steps, not step by step.
    call.ledger.Spend(Holding::eGold, 0, gold);
    call.ledger.Spend(Holding::eGoods, materialKey, material);
}

/// The gold and the material as they stand now.
void PutTotals(const Call& call, int64_t materialKey, RewardItems& totals) {
    // Balances are read from the ledger at this moment, so the call belongs after the charge;
    // before it, the reply would show the old totals.
    totals.set_gold(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    GoodsItem& goods = *totals.add_goods();
    goods.set_itemid(static_cast<uint32_t>(materialKey));
    goods.set_count(static_cast<int32_t>(call.ledger.Balance(Holding::eGoods, materialKey)));
}

/// A raise to `raised` from `stored`, within the row's highest level.
void CheckRaise(int stored, int raised, int highest) {
    // With 3 stored and 10 as the highest, 4 to 10 pass. Asking for 3 again is refused, which
    // stops a second charge for a level already held. A stored level below 1 is refused because
    // the cost rows are counted from level 1.
    if (stored < 1 || raised <= stored || raised > highest) throw Refusal(ServerError::eBadRequest, "no such level");
}

// Gives a pointer into the deck's own list, so writing through it changes the deck. It must not be
// used after an entry of that list is deleted. Null means that nothing stands on the slot.
HLCannonConfigData* FindSlot(HLPlatformConfigData& deck, int slot) {
    for (HLCannonConfigData& placed : *deck.mutable_hl_cannondata())
        if (placed.equipbatteryindex() == slot) return &placed;
    return nullptr;
}

// A position outside the decks is a bad request, while a valid position without a deck gets its
// own refusal, so callers can use the reference without a check.
HLPlatformConfigData& OwnDeck(HomeBase& home, int position) {
    if (position < 0 || position >= HomeBase::kDecks) throw Refusal(ServerError::eBadRequest, "no such deck");
    HLPlatformConfigData* deck = home.FindDeck(position);
    if (!deck) throw Refusal(ServerError::eNoSuchThing, "the deck is empty");
    return *deck;
}

/// The cannon of that id on that slot of a deck, or a unit of it in store.
struct CannonPlace {
    // After FindOwnedCannon exactly one of the two is set, and callers branch on `slot`. Both
    // point into the HomeBase they were looked up in and must not outlive it.
    HLCannonConfigData* slot = nullptr;
    HLCannonItem* stored = nullptr;
};

CannonPlace FindOwnedCannon(HomeBase& home, uint32_t itemId, int platformId, int equipIndex) {
    CannonPlace place;
    // A negative platform id means the store, where the slot index is ignored; from 0 up it is the
    // deck's position.
    if (platformId < 0) {
        place.stored = home.FindCannon(itemId);
        // Finding the entry is not enough: taking the last unit leaves an entry with a count of 0.
        if (!place.stored || place.stored->count() < 1) throw Refusal(ServerError::eNotEnoughItems, "no such cannon");
        return place;
    }
    place.slot = FindSlot(OwnDeck(home, platformId), equipIndex);
    // A cannon's id holds its level as well as its kind, so a request that names an outdated level
    // does not match here.
    if (!place.slot || place.slot->cannon().itemid() != itemId)
        throw Refusal(ServerError::eNotEnoughItems, "no such cannon on that slot");
    return place;
}

/// Levels a platform or a guardian, whose id names its kind and whose level travels beside it.
template <class Item>
Item& RaiseDeckItem(Call& call, HomeBase& home, Item* owned, int raised, int highest, const UpgradeCosts& costs,
                    int64_t materialKey) {
    // The order matters: ownership and level are checked first, then the charge is worked out from
    // the old level, and only then is the level overwritten. Nothing is saved here; the caller
    // does that.
    if (!owned || owned->count() < 1) throw Refusal(ServerError::eNotUnlocked, "not owned");
    CheckRaise(owned->level(), raised, highest);
    ChargeLevels(call, costs, materialKey, owned->level(), raised);
    owned->set_level(raised);
    return *owned;
}

// The request names the cannon as it will be after the raise, and by how many levels it rises. The
// id it has now is worked out from both: level 5 with addlevel 2 means that a level 3 cannon must
// be owned, and cost rows 2 and 3 are charged.
PlaneTcp::RespHomelandUpgradeCannon UpgradeCannon(Call& call, const PlaneTcp::ReqHomelandUpgradeCannon& request) {
    const uint32_t raisedId = request.cannon().itemid();
    if (home_ids::Table(raisedId) != home_ids::kCannonTable) throw Refusal(ServerError::eBadRequest, "not a cannon");
    const int row = home_ids::Row(raisedId);
    CheckRow(call, tables::Cannon::kTable, row);
    const int raised = home_ids::Level(raisedId);
    // Keeps the derived stored level at 1 or more: for a raised level of 5, addlevel may be 1 to
    // 4.
    if (request.addlevel() < 1 || request.addlevel() >= raised)
        throw Refusal(ServerError::eBadRequest, "no such level");
    const int stored = raised - request.addlevel();
    CheckRaise(stored, raised, call.tables.Read(tables::Cannon::MaxLevel, row));
    const int64_t material = MaterialKey(call, tables::Cannon::Material, row);

    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    // Looking up exactly this id proves the client's claim about the current level; the level in
    // the request is not taken on trust.
    const uint32_t storedId = home_ids::Cannon(row, stored);
    const CannonPlace place = FindOwnedCannon(home, storedId, request.platformid(), request.equipindex());
    ChargeLevels(call, kCannonCosts, material, stored, raised);
    PlaneTcp::RespHomelandUpgradeCannon reply;
    if (place.slot) {
        // On a deck the cannon is raised where it stands: only its id changes, and the slot keeps
        // its index.
        place.slot->mutable_cannon()->set_itemid(raisedId);
    } else {
        // In store, units of one id share a count, so a single unit moves from the old level's
        // entry to the new one's. With three at the old level and none at the new, the entries end
        // at 2 and 1, and the reply shows both.
        place.stored->set_count(place.stored->count() - 1);
        // Copied before CannonEntry is asked for the raised id, so that what the reply shows does
        // not depend on how that call treats the list.
        const HLCannonItem before = *place.stored;
        HLCannonItem& after = home.CannonEntry(raisedId);
        after.set_count(after.count() + 1);
        *reply.mutable_increase()->add_cannonarray() = before;
        *reply.mutable_increase()->add_cannonarray() = after;
    }
    // Each refusal above leaves before this line, so a refused raise is not written.
    home.Save(call.db);
    // Here the totals go into `increase`, beside the stock entries; the platform and guardian
    // replies carry them in `reduce`.
    PutTotals(call, material, *reply.mutable_increase());
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

// Unlike a cannon's, a platform's id stays the same at every level, so the request sends the
// wanted level in its own field and the current one is read from the stock.
PlaneTcp::RespHomelandUpgradePlatform UpgradePlatform(Call& call, const PlaneTcp::ReqHomelandUpgradePlatform& request) {
    const uint32_t itemId = request.platform().itemid();
    if (home_ids::Table(itemId) != home_ids::kPlatformTable) throw Refusal(ServerError::eBadRequest, "not a platform");
    const int row = home_ids::Row(itemId);
    CheckRow(call, tables::Platform::kTable, row);
    const int64_t material = MaterialKey(call, tables::Platform::Material, row);
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    const HLPlatformItem& platform =
        RaiseDeckItem(call, home, home.FindPlatform(itemId), request.platform().level(),
                      call.tables.Read(tables::Platform::MaxLevel, row), kPlatformCosts, material);
    // A platform in use has its level kept twice, in the stock and on its deck, and both must rise
    // together. A negative position means that it is on no deck. has_platform is asked first
    // because mutable_platform would create a platform on a deck that has none.
    if (platform.position() >= 0) {
        if (HLPlatformConfigData* deck = home.FindDeck(platform.position()); deck && deck->has_platform())
            deck->mutable_platform()->set_level(platform.level());
    }
    home.Save(call.db);
    PlaneTcp::RespHomelandUpgradePlatform reply;
    *reply.mutable_reduce()->add_platformarray() = platform;
    PutTotals(call, material, *reply.mutable_reduce());
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

// Follows UpgradePlatform step by step with the guardian's tables: resolve the material, raise the
// stock entry against its charge, carry the level to the deck, save, then answer.
PlaneTcp::RespHomelandUpgradeBoss UpgradeBoss(Call& call, const PlaneTcp::ReqHomelandUpgradeBoss& request) {
    const uint32_t itemId = request.boss().itemid();
    if (home_ids::Table(itemId) != home_ids::kBossTable) throw Refusal(ServerError::eBadRequest, "not a guardian");
    const int row = home_ids::Row(itemId);
    CheckRow(call, tables::Guardian::kTable, row);
    const int64_t material = MaterialKey(call, tables::Guardian::Material, row);
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    const HLBossPlaneItem& boss =
        RaiseDeckItem(call, home, home.FindBoss(itemId), request.boss().level(),
                      call.tables.Read(tables::Guardian::MaxLevel, row), kGuardianCosts, material);
    // The deck's copy of the level follows the stock's; a deck without a guardian is left without
    // one.
    if (boss.position() >= 0) {
        if (HLPlatformConfigData* deck = home.FindDeck(boss.position()); deck && deck->has_boss())
            deck->mutable_boss()->set_level(boss.level());
    }
    home.Save(call.db);
    PlaneTcp::RespHomelandUpgradeBoss reply;
    *reply.mutable_reduce()->add_bossplanearray() = boss;
    PutTotals(call, material, *reply.mutable_reduce());
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

// Takes one cannon off its deck or out of store, saves the base, and then grants the goods linked
// to its kind, increased by what its levels cost.
PlaneTcp::RespHomelandDecomposeCannon DecomposeCannon(Call& call, const PlaneTcp::ReqHomelandDecomposeCannon& request) {
    const uint32_t itemId = request.cannon().itemid();
    if (home_ids::Table(itemId) != home_ids::kCannonTable) throw Refusal(ServerError::eBadRequest, "not a cannon");
    const int row = home_ids::Row(itemId);
    CheckRow(call, tables::Cannon::kTable, row);
    const int level = home_ids::Level(itemId);
    // The level comes from the client's id and sets how many cost rows the refund below reads, so
    // it is bounded by the kind's highest level.
    if (level < 1 || level > call.tables.Read(tables::Cannon::MaxLevel, row))
        throw Refusal(ServerError::eBadRequest, "no such level");
    // Quality is a reference whose row number serves as the grade: 4 can still be dismantled, 5
    // and above cannot, whatever CanDestroy says.
    if (!call.tables.Read(tables::Cannon::CanDestroy, row) ||
        call.tables.Read(tables::Cannon::Quality, row).row >= kUndismantledQuality)
        throw Refusal(ServerError::eBadRequest, "this cannon cannot be dismantled");

    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    const CannonPlace place = FindOwnedCannon(home, itemId, request.platformid(), request.equipindex());
    PlaneTcp::RespHomelandDecomposeCannon reply;
    if (place.slot) {
        // CannonPlace holds only the entry, while deleting needs the list around it, so the deck
        // is fetched again. The loop removes the first entry with that index, the same one
        // FindSlot returned. `place.slot` must not be used after that.
        auto& slots = *OwnDeck(home, request.platformid()).mutable_hl_cannondata();
        for (int i = 0; i < slots.size(); ++i) {
            if (slots.Get(i).equipbatteryindex() != request.equipindex()) continue;
            slots.DeleteSubrange(i, 1);
            break;
        }
    } else {
        // The entry stays even at 0, and the reply shows how many units are left.
        place.stored->set_count(place.stored->count() - 1);
        *reply.mutable_reduce()->add_cannonarray() = *place.stored;
    }
    home.Save(call.db);

    // Its own goods, each with what its levels cost: gold the gold, any other entry the material.
    int64_t spentGold = 0;
    int64_t spentMaterial = 0;
    // Reads the rows that ChargeLevels reads for a raise from level 1: a level 4 cannon sums rows
    // 0, 1 and 2, and a level 1 cannon adds nothing.
    for (int step = 1; step < level; ++step) {
        spentGold += call.tables.Read(kCannonCosts.gold, step - 1);
        spentMaterial += call.tables.Read(kCannonCosts.material, step - 1);
    }
    // Keyed by goods, so two links to the same item are summed into one line of the reply.
    std::map<int64_t, int64_t> granted;
    for (const DataLinkList& link : call.tables.Links(tables::Cannon::kTable, row)) {
        // Only links to the item table that carry a count are goods to hand out; others are passed
        // over.
        if (link.table != tables::Item::kNumber || link.values.empty()) continue;
        const bool gold = link.row == static_cast<int>(ItemRow::eGold);
        // A gold link of 100 on a level 3 cannon whose two steps cost 50 and 70 grants 220. An
        // entry for other goods adds the material sum to its own count in the same way.
        const int64_t count = link.values[0] + (gold ? spentGold : spentMaterial);
        if (gold) {
            call.ledger.Grant(Holding::eGold, 0, count);
        } else {
            const int64_t key = GoodsKey(static_cast<ItemRow>(link.row));
            call.ledger.Grant(Holding::eGoods, key, count);
            granted[key] += count;
        }
    }
    // `reduce` carries the balances after the grants, and `increase` the amounts given. Gold
    // appears only as a balance.
    reply.mutable_reduce()->set_gold(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    for (const auto& [key, count] : granted) {
        GoodsItem& total = *reply.mutable_reduce()->add_goods();
        total.set_itemid(static_cast<uint32_t>(key));
        total.set_count(static_cast<int32_t>(call.ledger.Balance(Holding::eGoods, key)));
        GoodsItem& given = *reply.mutable_increase()->add_goods();
        given.set_itemid(static_cast<uint32_t>(key));
        given.set_count(static_cast<int32_t>(count));
    }
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

// Groups are worked off in order on one opened base, so a cannon forged by one group can be used
// by a later one. A refusal in any group leaves before Save, so either all groups are stored or
// none is.
PlaneTcp::RespCompositeCannon CompositeCannon(Call& call, const PlaneTcp::ReqCompositeCannon& request) {
    if (request.cannoncompositearray_size() == 0) throw Refusal(ServerError::eBadRequest, "nothing to forge");
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    // `touched` lists each changed stock id once, in the order of first change, and `made` counts
    // the forged units per id. The reply needs both: new totals from the first, gains from the
    // second.
    std::vector<uint32_t> touched;
    std::map<uint32_t, int> made;
    const auto touch = [&touched](uint32_t id) {
        if (std::ranges::find(touched, id) == touched.end()) touched.push_back(id);
    };
    for (const CannonCompositeGroup& group : request.cannoncompositearray()) {
        const HLCannonItem* cannons[kCannonsPerForge] = {&group.cannon1(), &group.cannon2(), &group.cannon3()};
        // -1 stands for no cannon seen yet, so the first one sets the kind that the other two must
        // match.
        int row = -1;
        int highest = 0;
        for (const HLCannonItem* cannon : cannons) {
            const uint32_t id = cannon->itemid();
            if (home_ids::Table(id) != home_ids::kCannonTable) throw Refusal(ServerError::eBadRequest, "not a cannon");
            // Only the kind has to agree; levels may differ. Levels 2, 5 and 3 give a highest of
            // 5.
            if (row >= 0 && home_ids::Row(id) != row) throw Refusal(ServerError::eBadRequest, "mixed kinds");
            row = home_ids::Row(id);
            highest = std::max(highest, home_ids::Level(id));
        }
        // All three share one row by now, so a single check covers them, and it has to come before
        // ForgesInto is read.
        CheckRow(call, tables::Cannon::kTable, row);
        const RowRef into = call.tables.Read(tables::Cannon::ForgesInto, row);
        if (into.row < 0) throw Refusal(ServerError::eBadRequest, "this kind does not forge");
        // Each unit is taken from store now, so that a group can never use a unit that another group has used.
        for (const HLCannonItem* cannon : cannons) {
            // The lookup is repeated for each unit because a group may name one id three times:
            // with two in store, the third lookup finds a count of 0 and the request is refused.
            HLCannonItem* stored = home.FindCannon(cannon->itemid());
            if (!stored || stored->count() < 1) throw Refusal(ServerError::eNotEnoughItems, "no such cannon");
            stored->set_count(stored->count() - 1);
            touch(stored->itemid());
        }
        // The result inherits the best level put in, capped by its own kind's highest: 5 becomes 4
        // if the new kind ends at 4.
        const int level = std::clamp(highest, 1, call.tables.Read(tables::Cannon::MaxLevel, into.row));
        const uint32_t result = home_ids::Cannon(into.row, level);
        HLCannonItem& entry = home.CannonEntry(result);
        entry.set_count(entry.count() + 1);
        touch(result);
        ++made[result];
    }
    home.Save(call.db);
    PlaneTcp::RespCompositeCannon reply;
    for (const auto& [id, count] : made) {
        HLCannonItem& shown = *reply.mutable_increase()->add_cannonarray();
        shown.set_itemid(id);
        shown.set_count(count);
    }
    // The lookup is used without a null check, so entries whose count fell to 0 must still be
    // found in `home` at this point.
    for (const uint32_t id : touched) *reply.mutable_change()->add_cannonarray() = *home.FindCannon(id);
    return reply;
}

/// The price of a kind that is bought outright, spent from the ledger; anything else is not sold here.
void PayUnlock(Call& call, Unlock unlock, int price, RewardItems& change) {
    // The value is cast from a table's number, so besides the named ways without a price, such as
    // eLevel or eLadder, a number outside the enum also ends in the default and is refused.
    switch (unlock) {
        case Unlock::eDiamonds:
            call.ledger.Spend(Holding::eDiamond, 0, price);
            break;
        case Unlock::eGold:
            call.ledger.Spend(Holding::eGold, 0, price);
            break;
        case Unlock::eWeekCoins: {
            const int64_t key = GoodsKey(ItemRow::eWeekCoin);
            call.ledger.Spend(Holding::eGoods, key, price);
            // Week coins are goods and have no field of their own, so their new balance is added
            // as a goods entry.
            GoodsItem& coins = *change.add_goods();
            coins.set_itemid(static_cast<uint32_t>(key));
            coins.set_count(static_cast<int32_t>(call.ledger.Balance(Holding::eGoods, key)));
            break;
        }
        default:
            throw Refusal(ServerError::eBadRequest, "not sold for a price");
    }
    // Both balances are sent whichever way was paid, and after the spending, so the client can
    // replace its totals.
    change.set_gold(static_cast<uint32_t>(call.ledger.Balance(Holding::eGold)));
    change.set_diamond(static_cast<uint32_t>(call.ledger.Balance(Holding::eDiamond)));
}

// Filled by position in braces. `unlock` and `price` have the same type, so swapping them would
// still compile and would charge by the wrong column.
struct SaleColumns {
    TableId table;
    Column<bool> obtainable;
    Column<int> unlock;
    Column<int> price;
};

// Shared by platforms and guardians. `entry` is already part of the opened base when this runs, so
// a refusal has to leave the caller before its Save; payment comes after the other checks, so an
// owned or unobtainable item costs nothing.
template <class Item>
void Buy(Call& call, const SaleColumns& columns, int row, Item* owned, Item& entry, RewardItems& change) {
    CheckRow(call, columns.table, row);
    if (!call.tables.Read(columns.obtainable, row)) throw Refusal(ServerError::eNoSuchThing, "not to be had");
    if (owned && owned->count() >= 1) throw Refusal(ServerError::eAlreadyOwned);
    PayUnlock(call, static_cast<Unlock>(call.tables.Read(columns.unlock, row)), call.tables.Read(columns.price, row),
              change);
    entry.set_count(1);
    // A new entry has no level yet, and CheckRaise refuses a stored level below 1, so the item
    // could never be raised without this. A level already there is kept.
    entry.set_level(std::max(entry.level(), 1));
    // -1 means on no deck, which the upgrade handlers test before they touch one.
    entry.set_position(-1);
}

// The request gives a plain table row, not a full item id as the upgrades do, so the row is
// checked before an id is built from it.
PlaneTcp::RespUnlockHomelandPlatform UnlockPlatform(Call& call, const PlaneTcp::ReqUnlockHomelandPlatform& request) {
    const int row = request.platformid();
    CheckRow(call, tables::Platform::kTable, row);
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    const uint32_t id = home_ids::Platform(row);
    PlaneTcp::RespUnlockHomelandPlatform reply;
    // Null if there is no entry yet; Buy treats that and a count of 0 alike as not owned.
    HLPlatformItem* owned = home.FindPlatform(id);
    Buy(call,
        {tables::Platform::kTable, tables::Platform::Obtainable, tables::Platform::Unlock, tables::Platform::Price},
        row, owned, home.PlatformEntry(id), *reply.mutable_change());
    home.Save(call.db);
    *reply.add_homeplatformarray() = *home.FindPlatform(id);
    return reply;
}

// The guardian's counterpart of UnlockPlatform, with the same order: check the row, open the base,
// buy, save, and answer with the entry as stored.
PlaneTcp::RespUnlockHomelandBoss UnlockBoss(Call& call, const PlaneTcp::ReqUnlockHomelandBoss& request) {
    const int row = request.bossid();
    CheckRow(call, tables::Guardian::kTable, row);
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    const uint32_t id = home_ids::Boss(row);
    PlaneTcp::RespUnlockHomelandBoss reply;
    HLBossPlaneItem* owned = home.FindBoss(id);
    Buy(call,
        {tables::Guardian::kTable, tables::Guardian::Obtainable, tables::Guardian::Unlock, tables::Guardian::Price},
        row, owned, home.BossEntry(id), *reply.mutable_change());
    home.Save(call.db);
    *reply.add_homebossarray() = *home.FindBoss(id);
    return reply;
}

// These constants bind each request type to its handler when they are constructed. All are marked
// `once`, since each handler spends or moves goods, and the type given to RequestIdentity must be
// the one its handler takes.
const Registration kUpgradeCannon(PlaneTcp::HomelandUpgradeCannon, &UpgradeCannon,
                                  {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqHomelandUpgradeCannon>});
const Registration kUpgradePlatform(PlaneTcp::HomelandUpgradePlatform, &UpgradePlatform,
                                    {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqHomelandUpgradePlatform>});
const Registration kUpgradeBoss(PlaneTcp::HomelandUpgradeBoss, &UpgradeBoss,
                                {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqHomelandUpgradeBoss>});
const Registration kDecomposeCannon(PlaneTcp::HomelandDecomposeCannon, &DecomposeCannon,
                                    {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqHomelandDecomposeCannon>});
const Registration kCompositeCannon(PlaneTcp::CompositeCannon, &CompositeCannon,
                                    {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqCompositeCannon>});
const Registration kUnlockPlatform(PlaneTcp::UnlockHomelandPlatform, &UnlockPlatform,
                                   {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqUnlockHomelandPlatform>});
const Registration kUnlockBoss(PlaneTcp::UnlockHomelandBoss, &UnlockBoss,
                               {.once = true, .identity = &RequestIdentity<PlaneTcp::ReqUnlockHomelandBoss>});

}  // namespace
}  // namespace backend
