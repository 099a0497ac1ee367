#include <doctest/doctest.h>

#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "backend/store/Database.h"
#include "backend/world/HomeRaidRules.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/render/Screen.h"
#include "engine/ui/pointer/Pointers.h"
#include "faults/MidWrite.h"
#include "faults/Saves.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/modes/sweep/SweepData.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/PendingOrders.h"
#include "game/payments/Purchases.h"
#include "game/payments/ShopPacks.h"
#include "game/session/Calendar.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Wallet.h"
#include "game/state/battle/Sweeps.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/wire/Base64.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/session/Person.pb.h"
#include "protocol/tcp/shop/Payments.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/ArchiveBase.h"
#include "save/files/ArchiveData.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/desktop/StoreSales.h"
#include "support/KeepScreen.h"
#include "support/client/ServerStore.h"
#include "support/journey/Playthrough.h"
#include "support/player/RandomPlayer.h"
#include "ui/activities/signin/UI_TimingLogin.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/homeland/UI_Home_ATK_End.h"
#include "ui/modes/sweep/UI_Sweep_Over.h"
#include "ui/shop/offers/OfferWindow.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kStore = "UI_PretendStore";
/// How long a kill that waits for a write's step waits for one to come: in frames after a purchase, else in gestures.
constexpr int kFramesForAWrite = 300;
constexpr int kGesturesForAWrite = 40;

/// What the kills of a run struck.
struct Struck {
    int kills = 0;
    /// While a purchase was under way, from the store's sheet to the grant; by where it stood.
    std::map<std::string, int> purchases;
    /// In the middle of a write, by the write's file.
    std::map<std::string, int> writes;
    /// Meant for a write, but none came in time; these came after it, as the others.
    int writesAwaitedInVain = 0;
    /// While an errand of this wave's was under way, by the errand.
    std::map<std::string, int> errands;
};

/// The orders that the server has delivered, by order text, with the gems that each brought.
std::map<std::string, int64_t> DeliveredGems() {
    backend::Database db(ServerStore());
    std::map<std::string, int64_t> delivered;
    db.Query("SELECT identity, reply FROM replies WHERE handler = ?", {int64_t{PlaneTcp::Pay}},
             [&](const backend::Row& row) {
                 PlaneTcp::RespPay reply;
                 REQUIRE(reply.ParseFromString(row.Text(1)));
                 delivered[row.Text(0)] = reply.rewards().diamond();
             });
    return delivered;
}

bool IsPending(const std::string& order) {
    const auto& orders = Manager<PendingOrders>().mOrderInfos;
    return orders && orders->contains(order);
}

bool IsInStoreBook(const std::string& order) {
    return std::ranges::any_of(store_sales::Unfinished(), [&](const auto& sale) { return sale.order == order; });
}

/// The steps of a confirmed purchase, in their order.
const std::string kConfirmedSteps[] = {"confirmed, not yet heard by the game", "sent, unanswered",
                                       "answered, not yet granted", "granted"};
/// The steps of a purchase that a kill waits for, or none for a kill after a number of frames.
constexpr const char* kPurchaseSteps[] = {"sent, unanswered", "answered, not yet granted", nullptr};

/// The instants inside a frame at which a kill may strike a confirmed purchase's delivery, as a watch on the delivery
/// finds them: the game's files are kept as they are then, and the kill leaves them so at the frame's end. In the last
/// two the first answer is lost with the link, and the order goes again.
struct DeliveryInstant {
    const char* name;
    Payments::DeliveryStep step;
    bool answerLost;
};
constexpr DeliveryInstant kDeliveryInstants[] = {
    {"booked, its answer not yet read", Payments::DeliveryStep::eAnswerCome, false},
    {"answered and granted, the order still pending", Payments::DeliveryStep::eGranted, false},
    {"its answer lost, sent again and booked, that answer not yet read", Payments::DeliveryStep::eAnswerCome, true},
    {"its answer lost, sent again, granted, the order still pending", Payments::DeliveryStep::eGranted, true},
};

/// Watches the delivery of `order` for the instant, and keeps the game's files when it comes; loses the first
/// answer when the instant asks for it. Unwatched when it goes.
class DeliveryWatch {
public:
    DeliveryWatch(const DeliveryInstant& instant, const std::string& order, const fs::path& data) {
        Payments::sDeliveryWatch = [this, &instant, order, data](Payments::DeliveryStep step,
                                                                 const std::string& orderInfo, bool sentAgain) {
            if (orderInfo != order || kept) return false;
            if (instant.answerLost && !sentAgain) return step == Payments::DeliveryStep::eAnswerCome;
            if (step == instant.step) kept = mid_write::Instant{mid_write::Read(data), instant.name};
            return false;
        };
    }
    DeliveryWatch(const DeliveryWatch&) = delete;
    DeliveryWatch& operator=(const DeliveryWatch&) = delete;
    ~DeliveryWatch() { Payments::sDeliveryWatch = nullptr; }

    std::optional<mid_write::Instant> kept;
};

/// A purchase of a gem pack that the kill may strike.
struct Purchase {
    enum class Answer { eNone, eCancel, eConfirm };

    Answer answer = Answer::eNone;
    int gemsBefore = 0;
    size_t deliveredBefore = 0;
    /// The store's order text, once the store has said yes.
    std::string order;
    /// The store's own name for the sale, on its book from the moment that the money is taken, before the order.
    std::string key;

    /// Where it stands now.
    std::string Step() const {
        if (answer == Answer::eNone) return "chosen in the store";
        if (answer == Answer::eCancel) return "cancelled";
        const bool delivered = DeliveredGems().contains(order);
        if (IsPending(order)) return delivered ? "answered, not yet granted" : "sent, unanswered";
        if (IsInStoreBook(order)) return "confirmed, not yet heard by the game";
        return delivered ? "granted" : "lost";
    }
};

/// The first pack of the holiday that the save's seed runs, as its window's button buys it.
constexpr ChargeType kHolidayPacks[] = {ChargeType::eChristmasPack1, ChargeType::eSpringFestivalPack1,
                                        ChargeType::eAnniversaryPack1};

/// Chooses a gem pack as the shop's button does, or now and then the running holiday's pack as its window's button
/// does, and answers the store's sheet as `roll` says.
Purchase BeginPurchase(Journey& game, uint64_t roll, uint64_t seed) {
    // The player may have left a sheet open.
    while (game.IsOpen(kStore)) {
        game.Tap("UI_PretendStore/Btn_Cancel");
        game.RunSeconds(0.5);
    }
    // What earlier gestures sent is answered, so that the gems now are those from before the purchase.
    game.RunSeconds(2);
    // A lesson lies over everything, the store's sheet too: a player reads it through before buying.
    for (int step = 0; step < 20 && !playthrough::Tutoring().empty(); ++step) {
        game.TapAt(engine::Screen::kRect.Size() / 2.f);
        game.RunSeconds(1);
    }
    REQUIRE_MESSAGE(playthrough::Tutoring().empty(), "the lesson ", playthrough::Tutoring(), " is still running");
    Purchase purchase{.gemsBefore = Running<Wallet>().DiamondCount(), .deliveredBefore = DeliveredGems().size()};
    const int packs = static_cast<int>(Running<ShopCatalogue>().GetDiamonSellInfo().size());
    REQUIRE(packs > 0);
    const int pack = static_cast<int>(roll % static_cast<uint64_t>(packs));
    const auto holidayPack = Running<Purchases>().GetChargeInfoByType(kHolidayPacks[seed % std::size(kHolidayPacks)]);
    if (roll / 3 % 3 == 0 && holidayPack && holidayPack->payID > 0) {
        offer::BuyConstructed(holidayPack->payID, holidayPack->rewards);
    } else {
        Manager<Payments>().PayWithPayload(shop_packs::GemPackPayId(pack), shop_packs::GemPackPayload(pack));
    }
    game.WaitFor("UI_PretendStore/Btn_Confirm");
    game.RunSeconds(0.5);
    purchase.answer = static_cast<Purchase::Answer>(roll / 7 % 8 == 0 ? 0 : roll / 7 % 8 == 1 ? 1 : 2);
    return purchase;
}

/// Taps the sheet's answer; the store keeps a sale before it tells the game.
void Answer(Journey& game, Purchase& purchase) {
    if (purchase.answer == Purchase::Answer::eNone) return;
    const bool confirm = purchase.answer == Purchase::Answer::eConfirm;
    game.Tap(confirm ? "UI_PretendStore/Btn_Confirm" : "UI_PretendStore/Btn_Cancel");
    if (!confirm) return;
    const std::vector<store_sales::Sale> sales = store_sales::Unfinished();
    REQUIRE(!sales.empty());
    purchase.order = sales.back().order;
    purchase.key = sales.back().key;
}

/// The replies that the server keeps of a request that it grants once, for the player: one more for each grant.
int64_t KeptGrants(PlaneTcp::ReqType handler) {
    backend::Database db(ServerStore());
    int64_t count = 0;
    db.Query("SELECT COUNT(*) FROM replies WHERE uuid = ? AND handler = ?", {BackEnd::UUID(), int64_t{handler}},
             [&](const backend::Row& row) { count = row.Int(0); });
    return count;
}

/// A finished sweep of a cleared stage, on the server and in the game, as a sweep that ran its hours leaves it. A
/// stage holds one sweep at a time: one that the player started there is the one that finishes.
int FinishSweep(uint64_t roll) {
    const int level =
        static_cast<int>(roll % static_cast<uint64_t>(std::max(1, Running<PlayerProgress>().mAchieveStage_)));
    const int64_t now = Calendar::GetTimeStamp(false);
    constexpr int kHour = 3600;
    InHangar::OnServerRecord([&](PlaneTcp::Person& record) {
        AllSweepData* found = nullptr;
        for (AllSweepData& running : *record.mutable_allsweepdata()) {
            if (running.sweeptype() == static_cast<uint32_t>(SweepType::ST_MainTrace) &&
                running.currentlevel() == static_cast<uint32_t>(level))
                found = &running;
        }
        AllSweepData& sweep = found ? *found : *record.add_allsweepdata();
        sweep.set_useplaneindex(0);
        sweep.set_startsweeptime(static_cast<uint64_t>(now - kHour - 60));
        sweep.set_sweeptotaltime(kHour);
        sweep.set_sweeptype(static_cast<uint32_t>(SweepType::ST_MainTrace));
        sweep.set_currentlevel(static_cast<uint32_t>(level));
    });
    auto sweep = std::make_shared<SweepData>();
    sweep->Init(0, now - kHour - 60, kHour, SweepType::ST_MainTrace, level);
    Running<Sweeps>().AddSweepData(level + SweepData::kFirstStageKey, sweep);
    return level;
}

/// The key of the sweep claimed last, which the game lets go once it has read the claim's answer.
int gClaimedSweep = -1;

/// Claims a finished campaign sweep as the sweep's window does: the one that the player holds, or else a new one
/// when `orNew`. False when there was none to claim.
bool ClaimSweep(uint64_t roll, bool orNew) {
    int level = -1;
    for (const auto& [key, sweep] : Running<Sweeps>().GetAllSweepData()) {
        if (sweep && sweep->mSweepType == SweepType::ST_MainTrace && Running<Sweeps>().GetSweepIsHaveAndIsComplete(key))
            level = sweep->mCurLevel;
    }
    if (level < 0 && !orNew) return false;
    if (level < 0) level = FinishSweep(roll);
    const int key = level + SweepData::kFirstStageKey;
    gClaimedSweep = key;
    PlaneTcpOp::GetSweepReward(SweepType::ST_MainTrace, level,
                               [key, level](std::optional<SharedList<BaseItemData>> rewards, int exp) {
                                   if (rewards)
                                       UI_Sweep_Over::Show(SweepType::ST_MainTrace, std::move(*rewards), exp, level, 1);
                                   Running<Sweeps>().RemoveSweepData(key);
                               });
    return true;
}

/// Raids a computer's base and reports two decks of three beaten, as the raid's windows do. Past the day's free
/// raids, a player short of a raid's stamina gets no further than the window's button.
bool Raid(Journey& game) {
    if (Manager<HomelandRecord>().mHLFreeEnterGameTimes_ >= backend::home_raids::kFreeRaidsADay &&
        Running<Wallet>().mStamina_ < backend::home_raids::kPaidRaidStamina)
        return false;
    // The server opens a raid only on a target that its list offered.
    std::string target;
    PlaneTcpOp::HomelandQueryList([&](bool ok, int, const std::vector<std::string>& players, auto&&...) {
        target = ok && !players.empty() ? players.back() : "-";
    });
    if (!game.RunUntil([&] { return !target.empty(); }, 10) || target == "-") return false;
    std::optional<int64_t> start;
    PlaneTcpOp::HomelandInvade(
        target, [&](bool ok, bool invaded, const std::string&, int64_t at) { start = ok && !invaded ? at : 0; });
    if (!game.RunUntil([&] { return start.has_value(); }, 10) || *start == 0) return false;
    Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_ = target;
    Manager<HomelandBoosters>().mHLBattleModeType_ = HomelandBoosters::HLBattleModeType::eAtk;
    Manager<HomelandRaid>().mHLStartGameTime_ = *start;
    Manager<HomelandRaid>().mHLDefeatStatusList_ = {true, true, false};
    homeland_windows::Open(UI_Home_ATK_End::kName);
    return true;
}

/// Claims a timed-login supply whose hours run, as its window's button does; false when none can be claimed.
bool ClaimSupply(Journey& game) {
    UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_TimingLogin::NAME);
    game.RunSeconds(1);
    for (const Handle<Node>& claim : Journey::FindAll("UI_TimingLogin/Btn_Claim")) {
        if (const std::optional<Vec2> point = Pointers::FindReachablePoint(*claim)) {
            game.TapAt(*point);
            return true;
        }
    }
    game.PressBack();
    return false;
}

/// The errands that the server has booked for the player: the sweeps and raids paid, and the day's supplies claimed.
int64_t ErrandsBooked() {
    backend::Database db(ServerStore());
    const int64_t supplies =
        db.QueryInt("SELECT COUNT(*) FROM counters WHERE uuid = ? AND name LIKE 'day.timedLogin.%' AND value != 0",
                    {BackEnd::UUID()})
            .value_or(0);
    return KeptGrants(PlaneTcp::GetSweepReward) + KeptGrants(PlaneTcp::VerifyInvadeResult) + supplies;
}

/// The errands of this wave's that a kill may strike while they are under way.
enum class Errand { eSweep, eRaid, eSupply };
constexpr const char* kErrandNames[] = {"a sweep claimed", "a raid and its result", "a supply of the day claimed"};

/// The step that a kill in a write came before, by its verb and the file that it puts in place or removes, the
/// player's archive named so.
std::string WriteStep(const std::string& step) {
    const std::string file = fs::path(step.substr(step.rfind(' ') + 1)).filename().string();
    return step.substr(0, step.find(' ')) + " " + ReplaceAll(file, BackEnd::UUID(), "Player");
}

/// What the archive's main copy holds is a whole record: its text decodes, and is a JSON object.
bool IsWholeArchive(std::string_view text) {
    constexpr std::string_view kPrefix = "aB19/";
    if (!text.starts_with(kPrefix)) return false;
    const std::optional<std::string> json = wire::FromBase64(text.substr(kPrefix.size()));
    return json && nlohmann::json::parse(*json, nullptr, false).is_object();
}

/// Every archive that the instant leaves has a main copy that reads whole: a kill in a write leaves the old copy or
/// the new one. Drafts and the temporary and backup copies are the load's to fall back on or pass over.
void CheckArchivesWhole(const mid_write::Instant& instant) {
    const fs::path archives = ArchiveBase::ArchivePath();
    for (const auto& [path, bytes] : instant.files) {
        if (path.parent_path() != archives.parent_path()) continue;
        const std::string name = path.filename().string();
        if (name.ends_with("temp") || name.ends_with("bak") || name.find('.') != std::string::npos) continue;
        CAPTURE(name);
        CHECK(IsWholeArchive(bytes));
    }
}

/// Plays at random on a player with gems to spend, and kills the process that many times: a few frames after a
/// gesture, while a save is written, a battle settles, a purchase is chosen, confirmed, sent, booked, answered or
/// granted, its answer lost and the order sent again, an errand is sent or booked, and in the middle of a write. Each
/// time the game must start again and log in, and then hold what the server holds, no more and no less: a purchase that
/// the store confirmed is granted once, and one that it did not, never.
Struck KillAtRandom(uint64_t seed, int kills) {
    CAPTURE(seed);
    std::optional<InHangar> hangar;
    std::optional<Journey> fresh;
    Journey& game = saves::Prepare(hangar, fresh, saves::Save::eSeasonedInEvents, seed);
    RandomPlayer player(game, seed);
    std::mt19937_64 when(seed * 7919);
    Struck struck;
    for (int kill = 1; kill <= kills; ++kill) {
        CAPTURE(kill);
        // A third of the kills strike a purchase, a quarter of the others an errand of this wave's, and a third
        // come in the middle of a write.
        const bool buying = when() % 3 == 0;
        const std::optional<Errand> errand = !buying && when() % 4 == 0
                                                 ? std::optional(static_cast<Errand>(when() % std::size(kErrandNames)))
                                                 : std::nullopt;
        const bool inWrite = when() % 3 == 0;
        const int64_t grantsBefore = KeptGrants(PlaneTcp::GetSweepReward) + KeptGrants(PlaneTcp::VerifyInvadeResult);
        const int64_t errandsBefore = ErrandsBooked();
        bool errandSent = false;
        std::optional<Purchase> purchase;
        std::optional<mid_write::Instant> instant;
        const fs::path data = Engine::Current().DataFolder();
        std::optional<DeliveryWatch> watch;
        // The kill in a write comes at one of the steps of the writes that follow.
        const auto arm = [&] { mid_write::Arm(data, static_cast<int>(when() % 6), when()); };
        const auto isStruck = [&] { return inWrite && (instant || (instant = mid_write::Take())); };
        try {
            if (inWrite && !buying) arm();
            for (int gesture = static_cast<int>(when() % 12); gesture > 0 && !isStruck(); --gesture) player.Act();
            if (errand) {
                if (inWrite) arm();
                // Sent as its window sends it; the kill comes a few frames after.
                const uint64_t roll = when();
                switch (*errand) {
                    case Errand::eSweep:
                        errandSent = ClaimSweep(roll, true);
                        break;
                    case Errand::eRaid:
                        errandSent = Raid(game);
                        break;
                    case Errand::eSupply:
                        errandSent = ClaimSupply(game);
                        break;
                }
            } else if (buying) {
                purchase = BeginPurchase(game, when(), seed);
                if (inWrite) arm();
                Answer(game, *purchase);
                if (!inWrite && !purchase->order.empty() && when() % 2 == 0) {
                    // Half the confirmed purchases outside a write are killed inside the frame of a delivery step.
                    watch.emplace(kDeliveryInstants[when() % std::size(kDeliveryInstants)], purchase->order, data);
                    for (int frame = 0; frame < kFramesForAWrite && !watch->kept; ++frame) game.Step();
                }
                for (int frame = 0; inWrite && frame < kFramesForAWrite && !isStruck(); ++frame) game.Step();
            } else if (!isStruck()) {
                // The last gesture is not waited for, so that the kill may come while what it began is under way.
                player.Touch();
                // Not every gesture saves: the player goes on until one does.
                for (int gesture = 0; inWrite && gesture < kGesturesForAWrite && !isStruck(); ++gesture) player.Act();
            }
        } catch (const JourneyError& error) {
            KeepScreen(fmt::format("Kill_{}_{}", seed, kill));
            FAIL(std::string(error.what()) << "\nafter gestures, the last first:\n" << player.Recent());
        }
        INFO("after gestures, the last first:\n", player.Recent());
        int frames = 0;
        if (inWrite) {
            mid_write::Disarm();
            if (!instant) ++struck.writesAwaitedInVain;
        } else if (watch) {
            // Struck at its instant, or never reached in time: then it is killed as the frames leave it.
        } else if (const char* waited = kPurchaseSteps[when() % std::size(kPurchaseSteps)]; purchase && waited) {
            // The purchase moves on by a step in a frame or two: the kill waits for the one chosen, unless it is
            // passed by.
            const auto rank = [](const std::string& at) {
                return std::ranges::find(kConfirmedSteps, at) - std::begin(kConfirmedSteps);
            };
            for (; frames < kFramesForAWrite && rank(purchase->Step()) < rank(waited); ++frames) game.Step();
        } else if (errandSent && when() % 2 == 0) {
            // The server books an errand within a frame or two, which the few frames below seldom meet: half the
            // errands' kills come in the first frame after it has booked it.
            for (; frames < kFramesForAWrite && ErrandsBooked() == errandsBefore; ++frames) game.Step();
        } else {
            // Half the kills come within a few frames, when a request that was sent is most often unanswered.
            frames = static_cast<int>(when() % 2 == 0 ? when() % 4 : when() % 40);
            game.Step(frames);
        }
        ++struck.kills;
        const std::optional<mid_write::Instant> delivering = watch ? std::move(watch->kept) : std::nullopt;
        if (watch) {
            if (!delivering) ++struck.purchases[purchase->Step() + ", its delivery's instant not reached"];
            watch.reset();
        }
        if (delivering)
            ++struck.purchases[delivering->step];
        else if (purchase)
            ++struck.purchases[purchase->Step() + (instant ? ", in a write" : "")];
        if (errand) {
            const bool booked = ErrandsBooked() > errandsBefore;
            // A sweep's answer is read once the game has let the sweep go.
            const bool read = *errand == Errand::eSweep && !Running<Sweeps>().GetAllSweepData().contains(gClaimedSweep);
            ++struck.errands[fmt::format("{}{}{}", kErrandNames[static_cast<int>(*errand)],
                                         !errandSent ? ", none to send"
                                         : booked    ? ", booked"
                                                     : ", not yet booked",
                                         *errand != Errand::eSweep || !errandSent ? ""
                                         : read                                   ? ", its answer read"
                                                                                  : ", its answer not yet read")];
        }
        bool confirmed = purchase && !purchase->order.empty();
        const std::string step = instant      ? instant->step
                                 : delivering ? delivering->step
                                              : fmt::format("{} frames on", frames);
        CAPTURE(step);
        if (instant) {
            ++struck.writes[WriteStep(instant->step)];
            CheckArchivesWhole(*instant);
            // Killed before the store's book held the sale, the store has made no sale; once it holds it, by its key
            // alone while the store's server is asked for its order, the sale is made. A file that was still being
            // written beside its place does not count.
            if (confirmed && !DeliveredGems().contains(purchase->order)) {
                confirmed = std::ranges::any_of(
                    std::array{data / "settings.json", data / "Platform" / "StoreSales.json"},
                    [&](const fs::path& file) {
                        const auto kept = instant->files.find(file);
                        return kept != instant->files.end() &&
                               (Contains(kept->second, purchase->order) || Contains(kept->second, purchase->key));
                    });
            }
            game.RelaunchAfterKill([&](mid_write::Files& left) { mid_write::LeaveInstead(*instant, data, left); });
        } else if (delivering) {
            game.RelaunchAfterKill([&](mid_write::Files& left) { mid_write::LeaveInstead(*delivering, data, left); });
        } else {
            game.RelaunchAfterKill();
        }
        REQUIRE(game.RunUntil([] { return *OperationFrame::IsLogin; }, 60));
        // What was bought and not yet delivered goes out with the login.
        REQUIRE(game.RunUntil([] { return Manager<PendingOrders>().mOrderInfos->empty(); }, 30));
        game.RunSeconds(2);
        CHECK(store_sales::Unfinished().empty());
        const PlayerArchive& archive = Manager<PlayerArchive>();
        CHECK_FALSE((archive.mArchiveData_ && archive.mArchiveData_->IsLoadError()));
        CHECK_FALSE((archive.mUuidData_ && archive.mUuidData_->IsLoadError()));
        if (purchase) {
            CAPTURE(confirmed);
            const std::map<std::string, int64_t> delivered = DeliveredGems();
            CHECK(delivered.size() == purchase->deliveredBefore + (confirmed ? 1 : 0));
            const int64_t bought = confirmed && delivered.contains(purchase->order) ? delivered.at(purchase->order) : 0;
            // What the player spends may bring gems of its own, on both sides: the ledger's check below holds them.
            CHECK(Running<Wallet>().DiamondCount() >= purchase->gemsBefore + bought);
        }
        if (errand && *errand == Errand::eSweep) {
            // A sweep that the server did not book comes back with the login, and the player claims it again; one
            // that it booked does not, so that it is granted once either way. Its window is the menu's: the player
            // claims it there, once the menu has come after the login, not over the splash that the menu replaces.
            REQUIRE(game.RunUntil([] { return Scenes::CurrentName() == "Scene_MainMenu"; }, 60));
            ClaimSweep(when(), false);
            game.RunSeconds(3);
            CHECK(KeptGrants(PlaneTcp::GetSweepReward) + KeptGrants(PlaneTcp::VerifyInvadeResult) - grantsBefore == 1);
            RandomPlayer(game, seed).Settle();
        }
        RandomPlayer::CheckBalances();
        const std::vector<std::string> differences = RandomPlayer::LedgerDifferences();
        CHECK(Join(differences, "; ") == "");
        if (!differences.empty()) break;
    }
    return struck;
}

/// One line of what the kills struck.
std::string Describe(const Struck& struck) {
    const auto list = [](const std::map<std::string, int>& counts) {
        int total = 0;
        std::vector<std::string> parts;
        for (const auto& [what, count] : counts) {
            total += count;
            parts.push_back(fmt::format("{} {}", count, what));
        }
        return fmt::format("{} ({})", total, Join(parts, ", "));
    };
    return fmt::format(
        "{} kills; during a purchase {}; during an errand {}; in a write {}, and {} that waited for one in vain",
        struck.kills, list(struck.purchases), list(struck.errands), list(struck.writes), struck.writesAwaitedInVain);
}

}  // namespace

TEST_CASE("killed at random instants of random play, the game starts again and holds what the server holds") {
    const Struck struck = KillAtRandom(1, 9);
    MESSAGE(Describe(struck));
    CHECK(!struck.purchases.empty());
    CHECK(!struck.writes.empty());
}

// Four seeds of fifty kills. Each seed is a subcase of its own, so that `-sc="seed 102"` runs one alone.
TEST_SUITE("long") {
    TEST_CASE("killed at two hundred random instants, the game always starts again and loses and doubles nothing") {
        constexpr int kKills = 50;
        for (uint64_t seed = 101; seed <= 104; ++seed) {
            SUBCASE(fmt::format("seed {}", seed).c_str()) {
                const Struck struck = KillAtRandom(seed, kKills);
                MESSAGE(Describe(struck));
                CHECK(struck.kills == kKills);
            }
        }
    }
}
