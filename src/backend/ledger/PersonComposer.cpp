#include "backend/ledger/PersonComposer.h"

#include <fmt/format.h>

#include "backend/handlers/Cruise.h"
#include "backend/handlers/PvpRewards.h"

#include "backend/calendar/EventSync.h"
#include "backend/core/Accounts.h"
#include "backend/core/Handlers.h"
#include "backend/core/PlayerNames.h"
#include "backend/handlers/BallPass.h"
#include "backend/handlers/DailySupply.h"
#include "backend/handlers/DiceBoard.h"
#include "backend/handlers/Endless.h"
#include "backend/handlers/GemWheel.h"
#include "backend/handlers/HomeSeason.h"
#include "backend/handlers/HomelandRecord.h"
#include "backend/handlers/OfflineReward.h"
#include "backend/handlers/SignIn.h"
#include "backend/handlers/Tasks.h"
#include "backend/handlers/TimedBoxes.h"
#include "backend/handlers/TimedLogin.h"
#include "backend/handlers/TrialField.h"
#include "backend/ledger/Allowances.h"
#include "backend/ledger/Avatars.h"
#include "backend/ledger/CardChest.h"
#include "backend/ledger/Counters.h"
#include "backend/ledger/FirstBattle.h"
#include "backend/ledger/Ledger.h"
#include "backend/ledger/LocalGrants.h"
#include "backend/ledger/NoviceTasks.h"
#include "backend/ledger/PassSeason.h"
#include "backend/sales/FirstPurchase.h"
#include "backend/sales/GrowthFunds.h"
#include "backend/sales/MonthlyPacks.h"
#include "backend/sales/PiggyBanks.h"
#include "backend/store/Database.h"
#include "net/wire/Base64.h"
#include "protocol/common/BattlePasses.pb.h"
#include "protocol/common/PlayerDetail.pb.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/session/Sync.pb.h"

namespace backend {
namespace {

constexpr std::string_view kUdPrefix = "UD1";
constexpr uint32_t kTimedRefreshSeconds = 300;
constexpr int kVideoShopValues = 8;

/// Owned rows ascending, and the levels indexed by row.
void PutRoster(const Ledger& ledger, Holding kind, google::protobuf::RepeatedField<int32_t>& owned,
               google::protobuf::RepeatedField<int32_t>& levels) {
    owned.Clear();
    levels.Clear();
    for (const auto& [row, level] : ledger.All(kind)) {
        owned.Add(static_cast<int32_t>(row));
        while (levels.size() <= row) levels.Add(0);
        levels.Set(static_cast<int>(row), static_cast<int32_t>(level));
    }
}

/// What the client renews each day only when it runs without a server: the server's day decides, here.
void PutDailyState(Call& call, PlaneTcp::Person& person) {
    const Ledger& ledger = call.ledger;
    const ServerCalendar calendar = CalendarAt(call.nowMillis);
    constexpr int64_t kDayMillis = 86'400'000;
    const int64_t dayStart = calendar.dayOverMillis - kDayMillis;

    UD ud = ReadUd(person);
    ud.set_staminacount(static_cast<int32_t>(ledger.Stamina()));
    // The client counts stamina in seconds, as every other reply gives it.
    ud.set_staminatimestamp(static_cast<uint64_t>(ledger.StaminaStamp()));
    ud.set_endlessremaininigtimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eEndlessFree)));
    ud.set_endlessremaingbuytimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eEndlessBought)));
    ud.set_bronzechestadtimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eBronzeChestAdverts)));
    ud.set_goldchestadtimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eGoldChestAdverts)));
    ud.set_adturntabletimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eAdvertWheel)));
    ud.set_getstaminafreetimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eFreeStamina)));
    ud.set_gembuyenergylefttimes(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eGemStamina)));
    ud.set_dropequipmaxcount(static_cast<int32_t>(AllowanceLeft(ledger, Allowance::eEquipmentDrops)));
    // The client reads it as "the day's first battle is played", and doubles the gold only while it is false.
    ud.set_everydayfirstplaystage(!FirstBattlePaysDouble(ledger, call.account.registeredMillis));
    ud.set_lastresetdailytimestamp(static_cast<uint64_t>(dayStart));
    ud.set_lastresetweektimestamp(static_cast<uint64_t>(calendar.weekOverMillis - 7 * kDayMillis));
    // The gem packs whose doubled first purchase is used up, as the deliveries counted them: the client's mark of
    // it would otherwise be lost with a purchase that the client did not live to upload.
    int bought = ud.boughtdoublediamondbit();
    for (int pack = 0; pack < counters::kGemPackBits; ++pack) {
        if (ledger.Counter(counters::kGemPackBought + std::to_string(pack)) > 0) bought |= 1 << pack;
    }
    ud.set_boughtdoublediamondbit(bought);
    // The lent plane's dialog is reported with the lessons as it shows; the client's own record of it comes only with
    // a later upload, which a kill or the next login may forestall, and then the plane would be lent again.
    if (person.teachtags().ispopsilver()) ud.set_ispopsilver(true);
    // The endless chest lesson is reported with the lessons too, and the client reads it from the blob after them: a
    // blob that never heard of it would run the lesson again at every start.
    if (person.teachtags().endlesstutorvalue() != 0) ud.set_endlesstutorvalue_(person.teachtags().endlesstutorvalue());
    // The client's own mark comes only with the first upload; a purchase since is the server's to tell, or the game
    // would take a paying player for one who never paid after every login.
    if (ledger.Counter(counters::kTotalPaidCents) > 0) ud.set_ispayplayer(true);
    // The lifetime spending, which the flash sale prices its offer by: the average payment in US dollars.
    const int64_t paidCents = ledger.Counter(counters::kTotalPaidCents);
    ud.set_udtotalpayvalue(fmt::format("{}.{:02}", paidCents / 100, paidCents % 100));
    int64_t payments = ledger.Counter(counters::kPayments);
    // A store kept from before the count has every delivered order among its kept replies.
    if (payments == 0 && paidCents > 0) {
        payments = call.db
                       .QueryInt("SELECT COUNT(*) FROM replies WHERE uuid = ? AND handler = ?",
                                 {call.account.uuid, int64_t{PlaneTcp::Pay}})
                       .value_or(0);
    }
    ud.set_udtotalpaytimes(static_cast<int32_t>(payments));
    // The wish is made through the server, which keeps it; the client reads it back from here.
    ud.set_wishindex(static_cast<int32_t>(ledger.Counter(counters::kChestWish)));
    ud.set_wishratecount(static_cast<int32_t>(ledger.Counter(counters::kChestWishRate)));
    // The endless chests count down on the server; a start would otherwise find them ready, or their count-down lost.
    PutEndlessChestClocks(call, ud);
    // The duel rewards are claimed on the server alone.
    PutPvpClaims(ledger, call.tables, call.nowMillis, person, ud);
    // What the server has seen of the timed boxes, which the game's battles go by.
    timed_boxes::PutEver(call, ud);
    WriteUd(person, ud);

    // The client keeps its video shop only from a list of four slots, each an offer and the adverts watched. A new
    // record gets the first four offers, unwatched, and the video shop's handlers keep what they change.
    if (person.videoadshopdata_size() < kVideoShopValues) {
        person.clear_videoadshopdata();
        for (int slot = 0; slot < kVideoShopValues / 2; ++slot) {
            person.add_videoadshopdata(slot);
            person.add_videoadshopdata(0);
        }
    }
    if (person.videoadshoplastrefreshtimestamp() == 0) {
        person.set_videoadshoplastrefreshtimestamp(static_cast<uint64_t>(dayStart));
    }

    person.set_timerewardtasktag(ledger.Counter(counters::kTimeRewardTaken) == 0);
    person.set_doublemonthcardfreeepicboxtag(card_chest::IsWaiting(call.ledger));
    person.set_shopvideorewardgems(counters::kShopVideoGems);
    person.set_isdailydiamondgot(ledger.Counter(counters::kShopVideoGemsTaken) > 0);
    person.set_isdailygoldgot(ledger.Counter(counters::kShopVideoGoldTaken) > 0);
    person.set_cumulativelogindays(static_cast<int32_t>(ledger.Counter(counters::kLoginDays)));
    // An empty daily task text starts the day's tasks afresh on the client.
    if (ledger.Counter(counters::kDailyTasksKept) == 0) person.mutable_dailyvars()->clear_dailytaskstr();
}

/// The flash sale's need categories, one bit each.
constexpr int32_t kFlashSaleNeedBits = (1 << 6) - 1;
/// How far ahead of the server's clock the game's synchronised clock may run.
constexpr int64_t kClockLeadSeconds = 300;

/// The marks that the game sets by itself and keeps in its blob, which no request of their own carries: the wishing
/// bottle's flight shown, the pilots' skills freed by an old save, the flash sale's needs given up, and when the
/// limited fighter pack was first offered. Without them every login would set them back. Each goes only the way that
/// the game moves it: a flag once set, a need once given up, and the first offer's time, which stays the first and
/// lies no further ahead than the clocks' difference. The rest of the blob is the server's.
void TakeDeviceMarks(Call& call, const PlaneTcp::Person& uploaded, PlaneTcp::Person& record) {
    const UD sent = ReadUd(uploaded);
    UD kept = ReadUd(record);
    const UD before = kept;
    if (sent.isshowwishbattlefly()) kept.set_isshowwishbattlefly(true);
    if (sent.isnolimitpilotskill()) kept.set_isnolimitpilotskill(true);
    kept.set_udnocheckindexbit(kept.udnocheckindexbit() | (sent.udnocheckindexbit() & kFlashSaleNeedBits));
    const uint64_t offered = sent.showremoteplanegifttime();
    const auto latest = static_cast<uint64_t>(call.nowMillis / 1000 + kClockLeadSeconds);
    if (kept.showremoteplanegifttime() == 0 && offered > 0 && offered <= latest) {
        kept.set_showremoteplanegifttime(offered);
    }
    if (kept.SerializeAsString() != before.SerializeAsString()) WriteUd(record, kept);
}

const LocalGrant kDeviceMarks(
    "ud: IsShowWishBattleFly, IsNoLimitPilotSkill, UDNoCheckIndexBit, ShowRemotePlaneGiftTime", &TakeDeviceMarks);

/// A name for a player whose device gave none that others can see: the word and a number, as the game makes one up,
/// the number drawn from the account so that it stays the same.
std::string MadeUpName(std::string_view uuid) {
    uint32_t number = 2166136261u;
    for (const char c : uuid) number = (number ^ static_cast<unsigned char>(c)) * 16777619u;
    return "Player" + std::to_string(number);
}

}  // namespace

UD ReadUd(const PlaneTcp::Person& record) {
    UD ud;
    if (!record.ud().starts_with(kUdPrefix)) return ud;
    const std::optional<std::string> bytes = wire::FromBase64(std::string_view(record.ud()).substr(kUdPrefix.size()));
    if (bytes) ud.ParseFromString(*bytes);
    return ud;
}

void WriteUd(PlaneTcp::Person& record, const UD& ud) {
    record.set_ud(std::string(kUdPrefix) + wire::ToBase64(ud.SerializeAsString()));
}

bool IsNewPlayer(const Call& call) {
    return call.nowMillis < call.account.registeredMillis + kNewPlayerMillis;
}

PlaneTcp::Person ComposePerson(Call& call) {
    const Ledger& ledger = call.ledger;
    PlaneTcp::Person person = Accounts::LoadRecord(call.db, call.account.uuid);
    person.set_istcpnewuser(IsNewPlayer(call));
    PutDiceData(call, person);
    PutHitBallData(call, person);
    PutTrialFieldData(call, person);
    timed_boxes::Put(call, person);
    home_season::PutCannonBox(call, person);
    person.set_gold(static_cast<uint32_t>(ledger.Balance(Holding::eGold)));
    person.set_diamond(static_cast<uint32_t>(ledger.Balance(Holding::eDiamond)));
    person.set_recasttimes(static_cast<int32_t>(ledger.Counter(counters::kRemakePoints)));

    person.clear_goodpackage();
    for (const auto& [goods, count] : ledger.All(Holding::eGoods)) {
        GoodsItem& item = *person.mutable_goodpackage()->add_items();
        item.set_itemid(static_cast<uint32_t>(goods));
        item.set_count(static_cast<uint32_t>(count));
    }
    // Always there: without it the client skips the goods too.
    person.mutable_equipmentpackage()->Clear();
    for (const auto& [id, count] : ledger.All(Holding::eEquipment)) {
        EquipmentItem& piece = *person.mutable_equipmentpackage()->add_items();
        piece.set_itemid(EquipmentItemId(id));
        piece.set_suitindex(EquipmentSuit(id));
        piece.set_count(static_cast<uint32_t>(count));
    }
    person.clear_cnsarray();
    for (const auto& [id, count] : ledger.All(Holding::eCrystal)) {
        CrystalNucleusItem& crystal = *person.add_cnsarray();
        crystal.set_itemid(static_cast<uint32_t>(id));
        crystal.set_count(static_cast<uint32_t>(count));
    }
    PutRoster(ledger, Holding::ePlane, *person.mutable_gettedplane(), *person.mutable_gettedplanelv());
    PutRoster(ledger, Holding::ePilot, *person.mutable_gettedpilot(), *person.mutable_gettedpilotlv());

    PutDailyState(call, person);
    // The spins are the server's count, whatever the client last uploaded.
    person.mutable_gemwheeldata()->set_remainbuynumber(GemWheelSpinsLeft(call));
    PutSignIn(call, person);
    PutDailySupply(call, person);
    PutTimedLoginClaims(call, person);
    PutWeeklyTasks(call, person);
    PutOfflineClaim(ledger, person);
    PutPassProgress(ledger, PassSeason::At(call.tables, call.nowMillis), *person.mutable_battlepassdata());
    PutNoviceProgress(ledger, call.account.registeredMillis, call.nowMillis, *person.mutable_allnovicetaskdata());
    monthly_packs::Put(ledger, person);
    growth_funds::Put(ledger, call.tables, person);
    PutHomeStock(call, person);
    person.clear_piggybankdata();
    if (std::optional<PiggyBankData> bank = piggy_banks::Current(call)) *person.mutable_piggybankdata() = *bank;
    return person;
}

void KeepUploadedRecord(Call& call, const PlaneTcp::Person& uploaded) {
    // The server set up the new player's record, and the upload cannot add to it: goods, levels, talents, sockets,
    // chests' counts, unlocks and claims come only by the requests that the server checks. A new device brings only
    // what is its own and grants nothing: its name and sign, the avatar that the player may show and the lessons
    // seen, and what its local grants' rules allow, the play time among them.
    PlaneTcp::Person record = Accounts::LoadRecord(call.db, call.account.uuid);
    constexpr size_t kMostTextBytes = 64;
    // The name follows the rule of a rename; one that breaks it, such as a name that shows nothing, gives way to a
    // made-up name of the game's kind, which the device takes at its next login.
    record.set_namestr(IsPlayerName(uploaded.namestr()) ? uploaded.namestr() : MadeUpName(call.account.uuid));
    record.set_signstr(uploaded.signstr().substr(0, kMostTextBytes));
    constexpr uint32_t kSexes = 3;
    if (uploaded.sexindex() < kSexes) record.set_sexindex(uploaded.sexindex());
    record.set_age(uploaded.age());
    if (MayShowAvatar(call.tables, call.ledger, uploaded.iconindex())) record.set_iconindex(uploaded.iconindex());
    *record.mutable_teachtags() = uploaded.teachtags();
    record.set_apparchiveversion(uploaded.apparchiveversion());
    // What the device changed by itself is taken as at every later upload.
    TakeLocalGrants(call, uploaded, record);
    Accounts::SaveRecord(call.db, call.account.uuid, record);
}

PlaneTcp::Syncdata ComposeSyncdata(Call& call) {
    PlaneTcp::Syncdata syncdata;
    // The running season and the next, so that the client moves on by itself when this one ends.
    const PassSeason season = PassSeason::At(call.tables, call.nowMillis);
    for (const PassSeason& announced : {season, season.Next(call.tables)}) {
        BattlePassConfigNew& config = *syncdata.add_battlepassconfignews();
        config.set_battlepassseason(announced.number);
        config.set_battlepasseindex(announced.block);
        config.set_starttime(static_cast<uint64_t>(announced.startMillis));
        config.set_expiretime(static_cast<uint64_t>(announced.endMillis));
    }
    PutLoginEvents(call, syncdata);
    PutDelegateTasks(call, syncdata);
    first_purchase::Put(call, syncdata);
    syncdata.set_initializetimedrefreshdataversionliststr(DataSetVersionList(call));
    syncdata.set_timedfreshintevalsecond(kTimedRefreshSeconds);
    syncdata.set_initializetimedrefreshremoteconfigdatastr("{}");
    return syncdata;
}

}  // namespace backend
