// The slots of the boxes won in battle. The server keeps them, so that the gems paid to open one early and what one
// holds are the player's for good: each step is checked against the slot as booked here and against the server's
// clock, and an opening is paid from the box table. A box that finds every slot taken lies in the mail for a day, which
// the player's record keeps. Queueing a box behind the one that unlocks is the battle pass's: only a player who holds
// the season's pass queues one, and a queued box starts by itself only while the player holds it.

#include "backend/handlers/TimedBoxes.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/PassSeason.h"
#include "data/table/DataSets.h"
#include "engine/core/base/RandomSource.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/rewards/TimedBoxes.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "tables/Item.h"
#include "tables/TimedBox.h"

namespace backend::timed_boxes {
namespace {

constexpr int kSlots = 4;
constexpr int kKinds = 2;
enum State : int64_t { eLocked = 0, eTiming = 1, eReady = 2 };
enum Action : int32_t { eUnlock = 0, eQueue = 1, eHurry = 2, eOpen = 3 };
/// The wave index after whose boss the gold box drops: the first box ever, and every later one.
constexpr int kFirstBoxWave = 19;
constexpr int kLaterBoxWave = 29;
/// The very first box waits this long, as the tutorial shows it.
constexpr int kTutorialWaitSeconds = 5;
constexpr int kSecondsPerPriceStep = 600;
constexpr int kGoldRow = 4;
constexpr int kDiamondRow = 5;
constexpr int kEquipmentTableFactor = 1'000'000;
constexpr int kEquipmentRowFactor = 1000;
constexpr std::string_view kOpenings = "ever.timedBox.opened";
/// How long a box that found the slots full lies in the mail.
constexpr int64_t kMailedSeconds = 86'400;

struct Slot {
    int64_t kind = -1;  // -1: empty.
    int64_t state = eLocked;
    int64_t start = 0;
    int64_t cost = 0;
    bool queued = false;
};

std::string Key(int slot, std::string_view field) {
    return fmt::format("timedBox.{}.{}", slot, field);
}

std::vector<Slot> Load(const Ledger& ledger) {
    std::vector<Slot> slots(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        slots[i] = {.kind = ledger.Counter(Key(i, "kind"), 0) - 1,
                    .state = ledger.Counter(Key(i, "state")),
                    .start = ledger.Counter(Key(i, "start")),
                    .cost = ledger.Counter(Key(i, "cost")),
                    .queued = ledger.Counter(Key(i, "queued")) != 0};
    }
    return slots;
}

void Save(Ledger& ledger, const std::vector<Slot>& slots) {
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = slots[i];
        ledger.SetCounter(Key(i, "kind"), slot.kind + 1);
        ledger.SetCounter(Key(i, "state"), slot.state);
        ledger.SetCounter(Key(i, "start"), slot.start);
        ledger.SetCounter(Key(i, "cost"), slot.cost);
        ledger.SetCounter(Key(i, "queued"), slot.queued ? 1 : 0);
    }
}

Slot* Timing(std::vector<Slot>& slots) {
    const auto found = std::ranges::find_if(slots, [](const Slot& s) { return s.kind >= 0 && s.state == eTiming; });
    return found == slots.end() ? nullptr : &*found;
}

Slot* Queued(std::vector<Slot>& slots) {
    const auto found =
        std::ranges::find_if(slots, [](const Slot& s) { return s.kind >= 0 && s.state == eLocked && s.queued; });
    return found == slots.end() ? nullptr : &*found;
}

/// Whether the player holds the pass of the season that runs now.
bool HoldsPass(const Call& call) {
    return PassClaimsOf(call.ledger, PassSeason::At(call.tables, call.nowMillis)).hasToken;
}

/// Brings the slots up to now: a wait that has run out is ready, and with the pass the queued box starts from the
/// moment it did.
void CatchUp(std::vector<Slot>& slots, int64_t now, bool pass) {
    for (;;) {
        Slot* timing = Timing(slots);
        if (timing == nullptr || timing->start + timing->cost > now) return;
        timing->state = eReady;
        const int64_t end = timing->start + timing->cost;
        Slot* next = pass ? Queued(slots) : nullptr;
        if (next == nullptr) return;
        next->state = eTiming;
        next->start = end;
        next->queued = false;
    }
}

/// Gems for making the box ready now: each started ten minutes of its wait left, at the box's rate.
int64_t Price(const Call& call, const Slot& slot, int64_t now) {
    const int64_t left = slot.state == eTiming ? slot.start + slot.cost - now : slot.cost;
    if (left <= 0) return 0;
    const int64_t steps = (left + kSecondsPerPriceStep - 1) / kSecondsPerPriceStep;
    return steps * call.tables.Read(tables::TimedBox::Diamonds, static_cast<int>(slot.kind));
}

void Fill(const Call& call, const std::vector<Slot>& slots,
          google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot>& out) {
    for (int i = 0; i < kSlots; ++i) {
        const Slot& slot = slots[i];
        if (slot.kind < 0) continue;
        PlaneTcp::TimeLimitBoxSlot& kept = *out.Add();
        kept.set_slot(i);
        kept.set_kind(static_cast<int32_t>(slot.kind));
        kept.set_state(static_cast<int32_t>(slot.state));
        kept.set_opentime(slot.start);
        kept.set_costtime(static_cast<int32_t>(slot.cost));
        kept.set_queued(slot.queued);
    }
    (void)call;
}

using SlotList = google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot>;

/// The boxes in the mail that the record keeps, less those that came more than a day before now, as the device drops
/// them.
SlotList Mailed(const PlaneTcp::Person& record, int64_t now) {
    SlotList mailed;
    for (const PlaneTcp::TimeLimitBoxSlot& box : record.timelimitboxes()) {
        if (box.slot() == kInTheMail && now - box.opentime() <= kMailedSeconds) *mailed.Add() = box;
    }
    return mailed;
}

/// What the box holds: its gold by the player's rank, or its gems, and one piece drawn from its row.
void Open(Call& call, int kind, PlaneTcp::RespTimeLimitBoxAction& reply) {
    const int64_t openings = call.ledger.Counter(kOpenings);
    engine::RandomSource random(call.Seed(static_cast<uint64_t>(call.nowMillis) ^
                                          (static_cast<uint64_t>(openings) << 32) ^
                                          std::hash<std::string>{}(call.account.uuid)));
    const PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    std::vector<std::pair<uint32_t, int>> pieces;
    int total = 0;
    for (const DataLinkList& link : call.tables.Links(tables::TimedBox::kTable, kind)) {
        const int a = link.values.empty() ? 0 : link.Value(0);
        if (link.table == tables::Item::kNumber) {
            const int b = link.values.size() > 1 ? link.Value(1) : a;
            if (link.row == kDiamondRow) {
                const int gems = random.Range(std::min(a, b), std::max(a, b) + 1);
                call.ledger.Grant(Holding::eDiamond, 0, gems);
                reply.set_gems(static_cast<uint32_t>(std::max(gems, 0)));
            } else if (link.row == kGoldRow) {
                const int64_t rank = int64_t{record.level()} + 1;
                const int64_t base = a + call.tables.Read(tables::TimedBox::GoldPerRank, kind) * rank;
                const int64_t spread = std::abs(call.tables.Read(tables::TimedBox::GoldSpread, kind) * rank);
                const int64_t gold =
                    std::max<int64_t>(base - spread + random.Range(0, static_cast<int>(2 * spread + 1)), 0);
                call.ledger.Grant(Holding::eGold, 0, gold);
                reply.set_gold(static_cast<uint32_t>(gold));
            }
            continue;
        }
        if (a <= 0) continue;
        pieces.emplace_back(
            static_cast<uint32_t>(link.table * kEquipmentTableFactor + link.row * kEquipmentRowFactor + 1), a);
        total += a;
    }
    if (total > 0) {
        int roll = random.Range(0, total);
        uint32_t drawn = pieces.back().first;
        for (const auto& [itemId, weight] : pieces) {
            roll -= weight;
            if (roll < 0) {
                drawn = itemId;
                break;
            }
        }
        call.ledger.Grant(Holding::eEquipment, EquipmentId(drawn, 0), 1);
        EquipmentItem& piece = *reply.add_equipments();
        piece.set_itemid(drawn);
        piece.set_count(1);
    }
    call.ledger.SetCounter(kOpenings, openings + 1);
}

/// A step sent again after a lost reply carries the same envelope token and gets the same answer; the same step asked
/// for again is a new request, which the slot's state then refuses.
std::string ResentIdentity(const google::protobuf::Message& request) {
    const auto& envelope = static_cast<const PlaneTcp::ReqTimeLimitBoxAction&>(request).reqbase();
    return envelope.token() + "/" + Handlers::ContentIdentity(request);
}

PlaneTcp::RespTimeLimitBoxAction TimeLimitBoxAction(Call& call, const PlaneTcp::ReqTimeLimitBoxAction& request) {
    const int index = request.slot();
    if (index < 0 || index >= kSlots) throw Refusal(ServerError::eNoSuchThing, "no such slot");
    const int64_t now = call.nowMillis / 1000;
    std::vector<Slot> slots = Load(call.ledger);
    const bool readyBefore = slots[index].state == eReady;
    const bool pass = HoldsPass(call);
    CatchUp(slots, now, pass);
    Slot& slot = slots[index];
    if (slot.kind < 0) throw Refusal(ServerError::eNoSuchThing, "the slot holds no box");

    PlaneTcp::RespTimeLimitBoxAction reply;
    switch (request.action()) {
        case eUnlock:
            if (slot.state != eLocked) throw Refusal(ServerError::eAlreadyClaimed, "the box is not locked");
            if (Timing(slots) != nullptr) throw Refusal(ServerError::eLimitReached, "another box is unlocking");
            slot.state = eTiming;
            slot.start = now;
            slot.queued = false;
            call.ledger.SetCounter(kEverUnlocked, 1);
            break;
        case eQueue:
            if (!pass) throw Refusal(ServerError::eNotUnlocked, "only the pass queues a box");
            if (slot.state != eLocked) throw Refusal(ServerError::eAlreadyClaimed, "the box is not locked");
            for (Slot& other : slots) other.queued = false;
            slot.queued = true;
            break;
        case eHurry: {
            if (slot.state == eReady) {
                // A wait that ran out by this clock while the game, whose count-down looks once a second, still showed
                // it running: the box is ready, and nothing is left to pay. One that was ready before is done.
                if (readyBefore) throw Refusal(ServerError::eAlreadyClaimed, "the box is ready");
                reply.set_gemspaid(0);
                break;
            }
            const int64_t price = Price(call, slot, now);
            if (request.gems() < price) throw Refusal(ServerError::eBadRequest, "less than the box's price");
            call.ledger.Spend(Holding::eDiamond, 0, price);
            const bool wasTiming = slot.state == eTiming;
            slot.state = eReady;
            slot.queued = false;
            // With the pass, paying off the running box starts the queued one; paying off a locked one starts nothing.
            if (wasTiming && pass) {
                if (Slot* next = Queued(slots)) {
                    next->state = eTiming;
                    next->start = now;
                    next->queued = false;
                }
            }
            reply.set_gemspaid(static_cast<int32_t>(price));
            break;
        }
        case eOpen:
            if (slot.state != eReady) throw Refusal(ServerError::eNotUnlocked, "the box is not ready");
            Open(call, static_cast<int>(slot.kind), reply);
            slot = Slot{};
            break;
        default:
            throw Refusal(ServerError::eBadRequest, "unknown step");
    }
    Save(call.ledger, slots);
    Fill(call, slots, *reply.mutable_slots());
    reply.set_diamond(static_cast<uint32_t>(std::max<int64_t>(call.ledger.Balance(Holding::eDiamond), 0)));
    return reply;
}

const Registration kTimeLimitBoxAction(PlaneTcp::TimeLimitBoxAction, &TimeLimitBoxAction,
                                       {.once = true, .identity = &ResentIdentity});

}  // namespace

void Book(Call& call, int waves, const google::protobuf::RepeatedField<int32_t>& kinds) {
    if (kinds.empty()) return;
    const int rows = call.tables.RowCount(tables::TimedBox::kTable);
    const bool everBooked = call.ledger.Counter(kEverBooked) != 0;
    const bool everUnlocked = call.ledger.Counter(kEverUnlocked) != 0;
    // The gold box drops after the boss of its wave, the gem box after the last wave's, and only with the gold one.
    const bool goldDue = waves > (everBooked ? kLaterBoxWave : kFirstBoxWave);
    std::vector<int> due;
    for (int i = 0; i < std::min(kinds.size(), kKinds); ++i) {
        if (kinds[i] != i || i >= rows) break;
        if (i == 0 && !goldDue) break;
        if (i == 1 && !everUnlocked) break;
        due.push_back(i);
    }
    if (due.empty()) return;
    const int64_t now = call.nowMillis / 1000;
    std::vector<Slot> slots = Load(call.ledger);
    CatchUp(slots, now, HoldsPass(call));
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    SlotList mailed = Mailed(record, now);
    for (const int kind : due) {
        const auto free = std::ranges::find_if(slots, [](const Slot& s) { return s.kind < 0; });
        if (free == slots.end()) {
            PlaneTcp::TimeLimitBoxSlot& box = *mailed.Add();
            box.set_slot(kInTheMail);
            box.set_kind(kind);
            box.set_opentime(now);
            continue;
        }
        *free = {.kind = kind,
                 .cost = everUnlocked ? call.tables.Read(tables::TimedBox::Seconds, kind) : kTutorialWaitSeconds};
    }
    Save(call.ledger, slots);
    // The record's list holds only the mail: the slots are the ledger's, and are put in as login composes the record.
    *record.mutable_timelimitboxes() = std::move(mailed);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
    call.ledger.SetCounter(kEverBooked, 1);
}

void Put(Call& call, PlaneTcp::Person& record) {
    const int64_t now = call.nowMillis / 1000;
    SlotList mailed = Mailed(record, now);
    std::vector<Slot> slots = Load(call.ledger);
    CatchUp(slots, now, HoldsPass(call));
    SlotList& out = *record.mutable_timelimitboxes();
    out.Clear();
    Fill(call, slots, out);
    out.MergeFrom(mailed);
}

void PutEver(const Call& call, UD& ud) {
    ud.set_timedboxbooked(call.ledger.Counter(kEverBooked) != 0);
    ud.set_timedboxunlocked(call.ledger.Counter(kEverUnlocked) != 0);
}

void Put(Call& call, google::protobuf::RepeatedPtrField<PlaneTcp::TimeLimitBoxSlot>& out) {
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    Put(call, record);
    out = std::move(*record.mutable_timelimitboxes());
}

}  // namespace backend::timed_boxes
