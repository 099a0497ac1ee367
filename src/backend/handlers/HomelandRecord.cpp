// What login and the timed refresh carry of the homeland, and the first-entry gift of the base (172), which lays out
// the starter deck once.

#include "backend/handlers/HomelandRecord.h"

#include <functional>
#include <string>

#include "backend/calendar/EventKinds.h"
#include "backend/calendar/EventParts.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/ledger/Ledger.h"
#include "backend/world/HomeBases.h"
#include "backend/world/Raider.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"

namespace backend {
namespace {

/// The gift of the first entry: the plain platform on the first deck with one light cannon on its first slot, and
/// two more of those cannons in store for the lesson that places one.
constexpr int kStarterPlatformRow = 0;
constexpr int kStarterCannonRow = 0;
constexpr int kStarterCannonsPlaced = 1;
constexpr int kStarterCannonsInStore = 2;
constexpr const char* kStarterGiven = "homeland.starterGiven";
/// What UnlockHomelandStage books of a row granted once; the starter's platform counts as granted.
constexpr const char* kStarterPlatformUnlocked = "homeland.unlocked.platform.0";
constexpr uint32_t kWelcomeGift = 0;
/// The furthest stage from which the homeland opens.

void SettleRaids(Call& call) {
    Raider::CatchUp(call.db, call.Events(), call.ledger, call.account.registeredMillis, call.drawSecret);
}

void PutHomelandAtLogin(Call& call, PlaneTcp::Syncdata& syncdata) {
    *syncdata.mutable_homelandplayerconfig() = ComposeHomeland(call);
}

void PutHomelandAtRefresh(Call& call, PlaneTcp::RespGetTimedRefreshDatas& reply) {
    *reply.mutable_homelandplayerconfig() = ComposeHomeland(call);
}

/// Changes with anything stored of the base, so that the refresh sends it again.
int64_t HomelandVersion(Call& call) {
    const HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    const std::string bytes = home.Record().SerializeAsString() + home.Stock().SerializeAsString();
    return static_cast<int64_t>(std::hash<std::string>{}(bytes) & 0x7fffffff) + 1;
}

/// The running season's number, and its pass with the player's state of it, the ladder's claims and the bought pass.
void PutSeasonOfCalendar(Call& call, HomelandPlayer& record) {
    for (const EventRun& run : RunningFor(call, events::kHomelandSeason)) {
        record.set_versionid(run.Record<HomelandActivity>().versionid());
    }
    home_season::PutSeason(call, record);
}

const EventPartRegistration kHomelandPart({.kind = events::kHomelandSeason,
                                           .login = &PutHomelandAtLogin,
                                           .refresh = &PutHomelandAtRefresh,
                                           .version = &HomelandVersion});

PlaneTcp::RespPopUpReward PopUpReward(Call& call, const PlaneTcp::ReqPopUpReward& request) {
    if (request.typeindex() != kWelcomeGift) throw Refusal(ServerError::eBadRequest, "no such gift");
    if (Accounts::LoadRecord(call.db, call.account.uuid).stage().chapter() < HomeBases::kHomelandStage)
        throw Refusal(ServerError::eNotUnlocked, "the homeland is not open yet");
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    PlaneTcp::RespPopUpReward reply;
    if (call.ledger.Counter(kStarterGiven) == 0) {
        call.ledger.SetCounter(kStarterGiven, 1);
        call.ledger.SetCounter(kStarterPlatformUnlocked, 1);
        const uint32_t platformId = home_ids::Platform(kStarterPlatformRow);
        const uint32_t cannonId = home_ids::Cannon(kStarterCannonRow, 1);
        HLPlatformItem& platform = home.PlatformEntry(platformId);
        platform.set_count(1);
        platform.set_level(std::max(platform.level(), 1));
        HLCannonItem& cannons = home.CannonEntry(cannonId);
        cannons.set_count(cannons.count() + kStarterCannonsInStore);
        // Only an empty first deck is laid out: a base that the player arranged already stays as it is.
        if (home.FindDeck(0) == nullptr && platform.position() < 0) {
            platform.set_position(0);
            HLPlatformConfigData& deck = home.Deck(0);
            *deck.mutable_platform() = platform;
            for (int slot = 0; slot < kStarterCannonsPlaced; ++slot) {
                HLCannonConfigData& placed = *deck.add_hl_cannondata();
                placed.mutable_cannon()->set_itemid(cannonId);
                placed.mutable_cannon()->set_count(1);
                placed.set_equipbatteryindex(slot);
            }
        }
        home.Record().set_ispopreward(true);
        home.Save(call.db);
        *reply.mutable_increase()->add_platformarray() = platform;
        *reply.mutable_increase()->add_cannonarray() = cannons;
    } else {
        // The gift was given before, and its answer may have been lost on the way: the game asks again on its next
        // entry, and gets the gift's entries as they stand, which it puts in place of its own; nothing is granted.
        if (const HLPlatformItem* platform = home.FindPlatform(home_ids::Platform(kStarterPlatformRow)))
            *reply.mutable_increase()->add_platformarray() = *platform;
        if (const HLCannonItem* cannons = home.FindCannon(home_ids::Cannon(kStarterCannonRow, 1)))
            *reply.mutable_increase()->add_cannonarray() = *cannons;
    }
    *reply.mutable_platformarray() = home.Record().platformarray();
    return reply;
}

const Registration kPopUpReward(PlaneTcp::PopUpReward, &PopUpReward);

}  // namespace

HomelandPlayer ComposeHomeland(Call& call) {
    SettleRaids(call);
    HomeBase home = HomeBase::Open(call.db, call.account.uuid);
    HomelandPlayer record = home.Record();
    PutSeasonOfCalendar(call, record);
    record.set_dailyattack(static_cast<int32_t>(call.ledger.Counter(HomeBases::kRaidsToday)));
    // A finished production run shows what it yields beside what the raids destroyed.
    if (record.endtimestamp() > 0 && record.endtimestamp() <= call.nowMillis / 1000)
        *record.add_offlinerewardarray()->mutable_reward() = record.totalofflinereward();
    // The client reads the boosters only as four slots with four end times.
    if (record.skillitemarray_size() != HomeBase::kBoosterSlots ||
        record.skillendtimestamparray_size() != HomeBase::kBoosterSlots) {
        record.clear_skillitemarray();
        record.clear_skillendtimestamparray();
        for (int slot = 0; slot < HomeBase::kBoosterSlots; ++slot) {
            record.add_skillitemarray(0);
            record.add_skillendtimestamparray(0);
        }
    }
    return record;
}

void PutHomeStock(Call& call, PlaneTcp::Person& person) {
    const RewardItems stock = HomeBases::LoadStock(call.db, call.account.uuid);
    *person.mutable_homeplatformarray() = stock.platformarray();
    *person.mutable_homecannonarray() = stock.cannonarray();
    *person.mutable_homebossplanearray() = stock.bossplanearray();
}

}  // namespace backend
