/*
 * Checks that the server counts daily and weekly tasks once for each deed, pays each reward once
 * and starts afresh with a new day or week. Requests do the deeds and make the claims, while the
 * ledger's counters, such as day.task.15, show what was booked. Most cases share StoreRig's
 * logged-in player; the advert case makes a new player for each way, and the proving-ground cases
 * run on ClientServerRig. A claim before the deed is refused with 1007, a second one with 1005.
 */
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "backend/StoreRig.h"
#include "data/Tables.h"
#include "data/table/DataSets.h"
#include "net/wire/Base64.h"
#include "protocol/common/Tasks.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Activities.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "protocol/tcp/battle/Endless.pb.h"
#include "protocol/tcp/battle/Expedition.pb.h"
#include "protocol/tcp/rewards/Advertisements.pb.h"
#include "protocol/tcp/rewards/Gifts.pb.h"
#include "protocol/tcp/rewards/Tasks.pb.h"
#include "protocol/tcp/shop/Chests.pb.h"
#include "support/client/HostileClient.h"
#include "tables/Activity.h"

using backend::Holding;

namespace {

// Task kinds.
constexpr uint32_t kLogin = 16, kGoldChest = 1, kEpicChest = 2;
/// The proving ground's levels are the activities of this kind.
constexpr int kTrialFieldKind = 7;

// The field is called an index but takes the task's kind, such as 16 for the login, not its place
// in the day's list.
PlaneTcp::ReqDealDailyTask Daily(uint32_t kind) {
    PlaneTcp::ReqDealDailyTask request;
    request.set_taskindex(kind);
    return request;
}

// Rows count from 0 in order of points: row 0 opens at 20 points and row 1 at 40.
PlaneTcp::ReqDealDailyTaskProgress DailyChest(uint32_t row) {
    PlaneTcp::ReqDealDailyTaskProgress request;
    request.set_progressindex(row);
    return request;
}

}  // namespace

TEST_CASE_FIXTURE(StoreRig, "daily tasks pay their points once they are done, and the points open the day's chests") {
    CHECK(Refusal<PlaneTcp::RespDealDailyTask>(Daily(kGoldChest)) == 1007);
    PlaneTcp::ReqBuyBoxOne chest;
    // Index 0 is the golden chest and index 1 the epic one. The open mode says how it is paid for:
    // in this file mode 1 goes with a movie ticket, and mode 2 follows a grant of goods 110008.
    chest.set_index(0);
    chest.set_openmode(0);
    Get<PlaneTcp::RespBuyBoxOne>(std::move(chest));

    // The rig's own login has already finished this task. The reply gives the day's total and not
    // the task's share, so the next claim reads 20.
    CHECK(Get<PlaneTcp::RespDealDailyTask>(Daily(kLogin)).totalexpcount() == 10);
    CHECK(Get<PlaneTcp::RespDealDailyTask>(Daily(kGoldChest)).totalexpcount() == 20);
    CHECK(Refusal<PlaneTcp::RespDealDailyTask>(Daily(kGoldChest)) == 1005);
    CHECK(Refusal<PlaneTcp::RespDealDailyTaskProgress>(DailyChest(1)) == 1007);
    CHECK(Get<PlaneTcp::RespDealDailyTaskProgress>(DailyChest(0)).rewarditems().gold() == 500);
    CHECK(Refusal<PlaneTcp::RespDealDailyTaskProgress>(DailyChest(0)) == 1005);
    // The chest's 500 on top of 700 that the player had from elsewhere; the refused repeat added
    // nothing.
    CHECK(Balance(Holding::eGold) == 1200);
    // The day's seventh task is an epic chest, whichever way it is opened.
    CHECK(Refusal<PlaneTcp::RespDealDailyTask>(Daily(kEpicChest)) == 1007);
    Grant(Holding::eGoods, 110008, 1);
    PlaneTcp::ReqBuyBoxOne epic;
    epic.set_index(1);
    epic.set_openmode(2);
    Get<PlaneTcp::RespBuyBoxOne>(std::move(epic));
    CHECK(Get<PlaneTcp::RespDealDailyTask>(Daily(kEpicChest)).totalexpcount() == 30);

    // The status that the play page asks for tells the same, and the next day starts afresh.
    const auto status = [&] {
        // The day's state travels as Base64 text around a serialized DailyTaskStatus, so it is
        // decoded first and then parsed. REQUIRE ends the test if the bytes are no such message,
        // before an empty status could pass for a fresh day.
        const auto vars = Get<PlaneTcp::RespGetAllDailyTaskStatus>(PlaneTcp::ReqGetAllDailyTaskStatus()).dailyvars();
        DailyTaskStatus tasks;
        REQUIRE(tasks.ParseFromString(wire::FromBase64(vars.dailytaskstr()).value()));
        return tasks;
    };
    DailyTaskStatus today = status();
    // Ten points each for the login, the golden chest and the epic chest. The one entry rewarded
    // is the 20-point chest: opening it did not use up any points.
    CHECK(today.activevalue() == 30);
    CHECK(today.rewardedindexed_size() == 1);
    game.RunSeconds(24 * 3600);
    today = status();
    CHECK(today.activevalue() == 0);
    CHECK(today.rewardedindexed_size() == 0);
    // Claiming all takes the day's login, and then there is nothing left.
    CHECK(Get<PlaneTcp::RespDealAllDailyTask>(PlaneTcp::ReqDealAllDailyTask()).totalexpcount() == 10);
    // The new day stands at 10 points, short of the first chest's 20, so neither a task nor a
    // chest is left to claim.
    CHECK(Refusal<PlaneTcp::RespDealAllDailyTask>(PlaneTcp::ReqDealAllDailyTask()) == 1005);
}

TEST_CASE_FIXTURE(StoreRig, "a weekly task pays its reward once, and counts towards the week's meta task") {
    Grant(Holding::eGoods, 110008, 3);
    // Three openings are enough for the week's epic chest task, and each has its own piece of the
    // goods granted above.
    for (int i = 0; i < 3; ++i) {
        PlaneTcp::ReqBuyBoxOne chest;
        chest.set_index(1);
        chest.set_openmode(2);
        Get<PlaneTcp::RespBuyBoxOne>(std::move(chest));
    }
    PlaneTcp::ReqDealWeeklyTask weekly;
    weekly.set_taskindex(kEpicChest);
    // A copy is sent, so that `weekly` can go out again below and be refused.
    const auto reply = Get<PlaneTcp::RespDealWeeklyTask>(PlaneTcp::ReqDealWeeklyTask(weekly));
    CHECK(reply.rewarditems().diamond() == 80);
    bool metaCounted = false;
    // Kind 18 is the meta task: the claim just made must already show in the same reply, as a
    // count of 1. The loop looks through all the entries, so their order does not matter.
    for (const auto& info : reply.infos()) metaCounted |= info.type() == 18 && info.achivecount() == 1;
    CHECK(metaCounted);
    CHECK(Refusal<PlaneTcp::RespDealWeeklyTask>(std::move(weekly)) == 1005);
    // Equal to the one reward, so the refused repeat paid nothing.
    CHECK(Balance(Holding::eDiamond) == 80);
}

TEST_CASE_FIXTURE(StoreRig, "claiming all opens the chests that the day's points reach, even with no task waiting") {
    InStore([&](backend::Database& store) {
        backend::Ledger ledger(store, uuid, 0);
        // Writing the counters directly gives a state in which only chests are left: 40 points
        // reach the first two, and the login task, kind 16, is marked as already claimed.
        ledger.SetCounter("day.dailyTask.points", 40);
        ledger.SetCounter("day.dailyTask.got.16", 1);
    });
    const auto reply = Get<PlaneTcp::RespDealAllDailyTask>(PlaneTcp::ReqDealAllDailyTask());
    // Still the 40 set above: opening chests neither adds points nor spends them.
    CHECK(reply.totalexpcount() == 40);
    // The 20 chest's gold, and the 40 chest's five materials.
    CHECK(reply.rewarditems().gold() == 500);
    // The materials may be spread over several entries, so their counts are added up.
    int materials = 0;
    for (const auto& goods : reply.rewarditems().goods()) materials += static_cast<int>(goods.count());
    CHECK(materials == 5);
    // One status for each of the five chests. The first two are taken; the third needs more than
    // 40 points and stays at 0.
    REQUIRE(reply.progressstatus_size() == 5);
    CHECK(reply.progressstatus(0) == 1);
    CHECK(reply.progressstatus(1) == 1);
    CHECK(reply.progressstatus(2) == 0);
    CHECK(Balance(Holding::eGold) == 1200);
    // Nothing is left: the same request again is refused and grants nothing.
    CHECK(Refusal<PlaneTcp::RespDealAllDailyTask>(PlaneTcp::ReqDealAllDailyTask()) == 1005);
    // Claiming all and claiming one chest share the same mark, so a chest taken one way cannot be
    // taken again the other way.
    CHECK(Refusal<PlaneTcp::RespDealDailyTaskProgress>(DailyChest(1)) == 1005);
    CHECK(Balance(Holding::eGold) == 1200);
}

TEST_CASE_FIXTURE(StoreRig, "login reports the week's tasks, so that a game started again goes on with the week") {
    // Each call loads the record by a fresh login, so reading a task also tests that logging in
    // again changes no count. The pair holds the count and whether the reward has been claimed.
    const auto weekly = [&](uint32_t kind) {
        const PlaneTcp::Person person = Person();
        for (const WeekTaskInfos& info : person.weektaskinfos())
            if (info.type() == kind) return std::pair(info.achivecount(), info.isgot());
        // FAIL ends the test case; the return after it only gives the lambda a value on this path,
        // with 0u so that both returns have the same type.
        FAIL("no weekly task of kind " << kind);
        return std::pair(0u, false);
    };
    const auto openEpicChests = [&](int count) {
        Grant(Holding::eGoods, 110008, count);
        for (int i = 0; i < count; ++i) {
            PlaneTcp::ReqBuyBoxOne chest;
            chest.set_index(1);
            chest.set_openmode(2);
            Get<PlaneTcp::RespBuyBoxOne>(std::move(chest));
        }
    };
    openEpicChests(2);
    CHECK(weekly(kEpicChest) == std::pair(2u, false));
    // By now the player has logged in three times today, by the rig and by the two calls of
    // `weekly`, and it still counts as one.
    CHECK(weekly(kLogin) == std::pair(1u, false));
    // The next day's login counts once, however often the game starts. The clock jumps: a week of frames one by one
    // would take minutes.
    game.Clock().Advance(std::chrono::hours(24));
    game.Step();
    CHECK(weekly(kLogin) == std::pair(2u, false));
    CHECK(weekly(kLogin) == std::pair(2u, false));
    // The third chest of the week, after two on the day before: the weekly count must survive the
    // change of day for the claim below to succeed.
    openEpicChests(1);
    PlaneTcp::ReqDealWeeklyTask claim;
    claim.set_taskindex(kEpicChest);
    Get<PlaneTcp::RespDealWeeklyTask>(std::move(claim));
    CHECK(weekly(kEpicChest) == std::pair(3u, true));
    // A new week starts every task afresh, with its first login counted.
    game.Clock().Advance(std::chrono::hours(7 * 24));
    // Seven days on lies in another week, whatever weekday the test starts from.
    game.Step();
    CHECK(weekly(kEpicChest) == std::pair(0u, false));
    CHECK(weekly(kLogin) == std::pair(1u, false));
}

TEST_CASE_FIXTURE(StoreRig, "collecting the idle reward finishes the day's patrol task") {
    constexpr uint32_t kPatrol = 22;
    CHECK(Refusal<PlaneTcp::RespDealDailyTask>(Daily(kPatrol)) == 1007);
    PlaneTcp::ReqGetOfflineTimeRewards idle;
    // A single gold is enough to finish the task.
    idle.mutable_rewards()->set_gold(1);
    Get<PlaneTcp::RespGetOfflineTimeRewards>(std::move(idle));
    CHECK(Get<PlaneTcp::RespDealDailyTask>(Daily(kPatrol)).totalexpcount() == 10);
}

TEST_CASE_FIXTURE(
    StoreRig, "every battle that the game counts for a task counts on the server once, however often it is reported") {
    constexpr uint32_t kActivity = 12, kEndless = 23;
    const auto today = [&](uint32_t kind) {
        return InStore([&](backend::Database& store) {
            return backend::Ledger(store, uuid, 0).Counter("day.task." + std::to_string(kind));
        });
    };
    // Resp appears in no parameter and cannot be deduced, which is why the callers write out
    // operator()<Resp>. Equal bytes in both replies show that the repeat was answered like the
    // first report.
    const auto reportedTwice = [&]<class Resp>(google::protobuf::Message&& report) {
        // The report is known here only by its base class, so New() makes an empty message of the
        // same concrete type and CopyFrom fills it. This has to come before the report is moved
        // into Get.
        std::unique_ptr<google::protobuf::Message> again(report.New());
        again->CopyFrom(report);
        const Resp first = Get<Resp>(std::move(report));
        CHECK(Get<Resp>(std::move(*again)).SerializeAsString() == first.SerializeAsString());
    };
    // `fly` does the whole battle: it prepares the player, enters where the mode needs it and
    // sends the report twice.
    struct Battle {
        std::string name;
        uint32_t kind;
        std::function<void()> fly;
    };
    const Battle battles[] = {
        {"an expedition battle", kActivity,
         [&] {
             EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(7); });
             PlaneTcp::ReqExpeditionEnter entry;
             entry.set_activityindex(8);
             entry.set_diffculty("E");
             Get<PlaneTcp::RespExpeditionEnter>(std::move(entry));
             PlaneTcp::ReqExpeditionModeOverAboutData report;
             report.set_coincount(40);
             reportedTwice.operator()<PlaneTcp::RespExpeditionModeOverAboutData>(std::move(report));
         }},
        {"a proving-ground level", kActivity,
         [&] {
             EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(7); });
             Grant(Holding::eDiamond, 0, 50);
             PlaneTcp::ReqSetTrialFieldTallScore report;
             // This report names a token, and the copy made in reportedTwice carries it too, so
             // both sendings are the same request.
             report.mutable_reqbase()->set_token("proving-ground-level");
             report.set_curscore(1000);
             report.set_ispass(true);
             reportedTwice.operator()<PlaneTcp::RespSetTrialFieldTallScore>(std::move(report));
         }},
        {"an endless run", kEndless,
         [&] {
             EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(4); });
             Get<PlaneTcp::RespEndlessEnterNew>(PlaneTcp::ReqEndlessEnterNew());
             game.Clock().Advance(std::chrono::seconds(60));
             PlaneTcp::ReqEndlessModeOverAboutData report;
             report.set_wave(3);
             reportedTwice.operator()<PlaneTcp::RespEndlessModeOverAboutData>(std::move(report));
         }},
    };
    for (const Battle& battle : battles) {
        CAPTURE(battle.name);
        // The expedition and the proving ground share kind 12, so the second of them starts from 1
        // and only the rise can be checked. The daily claim is made just for the first battle of a
        // kind, because a second claim would be refused.
        const int64_t before = today(battle.kind);
        battle.fly();
        CHECK(today(battle.kind) == before + 1);
        // The day's task of one such battle is finished on the server as it is in the game.
        if (before == 0) CHECK(Get<PlaneTcp::RespDealDailyTask>(Daily(battle.kind)).totalexpcount() > 0);
    }
}

namespace {

/// The campaign's first stage entered, so that a battle is open.
void EnterFirstStage(HostileClient& player) {
    PlaneTcp::ReqNormalLevelEnterNew entry;
    entry.set_level(1);
    player.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew, std::move(entry));
}

}  // namespace

TEST_CASE("every advert watched, and every movie ticket spent in its place, counts for the day's video task") {
    constexpr uint32_t kAdvert = 15;
    HostileServer server;
    int devices = 0;
    // `watch` gets the server to prepare the player's record or goods, and the client to send the
    // requests.
    struct Way {
        std::string name;
        std::function<void(HostileServer&, HostileClient&)> watch;
    };
    const Way ways[] = {
        {"the idle reward's advert",
         [](HostileServer&, HostileClient& player) {
             player.Get<PlaneTcp::RespWatchAdVideo>(PlaneTcp::WatchAdVideo, PlaneTcp::ReqWatchAdVideo());
         }},
        {"a revive in battle for an advert",
         [](HostileServer&, HostileClient& player) {
             EnterFirstStage(player);
             PlaneTcp::ReqBattleRevive revive;
             revive.set_usetype(3);
             player.Get<PlaneTcp::RespBattleRevive>(PlaneTcp::BattleRevive, std::move(revive));
         }},
        {"a battle's gold doubled for an advert",
         [](HostileServer&, HostileClient& player) {
             // The doubling follows a settled battle: the stage is entered, its 50 coins are
             // reported, and then the same 50 are asked for again.
             EnterFirstStage(player);
             PlaneTcp::ReqNormalLevelOverAboutData report;
             report.set_level(1);
             report.set_coincount(50);
             report.set_passwavecount(1);
             player.Get<PlaneTcp::RespNormalLevelOverAboutData>(PlaneTcp::NormalLevelOverAboutData, std::move(report));
             PlaneTcp::ReqGameOverDoubleCoin doubled;
             doubled.set_coincount(50);
             player.Get<PlaneTcp::RespGameOverDoubleCoin>(PlaneTcp::GameOverDoubleCoin, std::move(doubled));
         }},
        {"the expedition's wait shortened by an advert",
         [](HostileServer& on, HostileClient& player) {
             on.EditRecord(player.uuid, [&](PlaneTcp::Person& record) {
                 record.mutable_expeditionbattledata()->set_isneedrevive(true);
                 // The server's `now` is in milliseconds and the revive time in seconds.
                 record.mutable_expeditionbattledata()->set_revivetime(static_cast<uint64_t>(on.now / 1000));
             });
             player.Get<PlaneTcp::RespExpeditionRevive>(PlaneTcp::ExpeditionRevive, PlaneTcp::ReqExpeditionRevive());
         }},
        {"a golden chest opened for a movie ticket",
         [](HostileServer& on, HostileClient& player) {
             // Goods 110045 are the movie ticket, which the daily supply below takes as well.
             on.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, 110045, 1); });
             PlaneTcp::ReqBuyBoxOne chest;
             chest.set_index(0);
             chest.set_openmode(1);
             player.Get<PlaneTcp::RespBuyBoxOne>(PlaneTcp::BuyBoxOne, std::move(chest));
         }},
        {"the daily supply for a movie ticket",
         [](HostileServer& on, HostileClient& player) {
             on.Fund(player.uuid, [](backend::Ledger& ledger) { ledger.Grant(Holding::eGoods, 110045, 1); });
             PlaneTcp::ReqGetDailySupplyReward supply;
             supply.set_modeindex(1);
             player.Get<PlaneTcp::RespGetDailySupplyReward>(PlaneTcp::GetDailySupplyReward, std::move(supply));
         }},
    };
    for (const Way& way : ways) {
        CAPTURE(way.name);
        // A new device gives each way its own player, whose count starts at zero; with a shared
        // one the check for exactly 1 would fail from the second way on.
        HostileClient player(server, "device-" + std::to_string(++devices));
        player.LogIn();
        way.watch(server, player);
        CHECK(server.Counter(player.uuid, "day.task.15") == 1);
        CHECK(player.Get<PlaneTcp::RespDealDailyTask>(PlaneTcp::DealDailyTask, Daily(kAdvert)).totalexpcount() > 0);
    }
}

namespace {

/// A proving-ground level's score, paid with 50 gems given for it.
void ScoreProvingGroundLevel(ClientServerRig& rig, const char* token) {
    // The gems are given anew before each score, so a case can score as often as it likes.
    rig.Fund([](backend::Ledger& ledger) { ledger.Grant(Holding::eDiamond, 0, 50); });
    PlaneTcp::ReqSetTrialFieldTallScore request;
    // Each score needs a token of its own, or it would be taken for a repeat of an earlier one.
    request.mutable_reqbase()->set_token(token);
    request.set_curscore(100);
    rig.Get<PlaneTcp::RespSetTrialFieldTallScore>(std::move(request));
}

}  // namespace

TEST_CASE_FIXTURE(ClientServerRig, "a proving-ground battle's kills count for the tasks once, as any battle's do") {
    LogIn();
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(7); });
    // Finds the first activity of the proving ground's kind in the game's tables instead of fixing
    // its index; the search ends only because the tables hold one.
    int level = 0;
    while (Tables().Read(tables::Activity::Kind, level) != kTrialFieldKind) ++level;
    const auto today = [&](int kind) {
        int64_t count = 0;
        // Fund serves here as a way to the ledger: the callback only reads.
        Fund([&](backend::Ledger& ledger) { count = ledger.Counter("day.task." + std::to_string(kind)); });
        return count;
    };
    // These reports name no token, so the number of kills is what tells one from another. Each has
    // one boss kill, which makes the bosses' count the number of battles counted.
    const auto report = [&](int kills) {
        PlaneTcp::ReqActivityLevelOverAboutData battle;
        battle.set_activityindex(level);
        battle.set_passwavecount(3);
        battle.set_monsterkillcount(kills);
        battle.set_bosskillcount(1);
        return battle;
    };
    const auto score = [&](const char* token) { ScoreProvingGroundLevel(*this, token); };
    constexpr int kKills = 3, kBosses = 4;
    // The battle's report, sent again after a time-out, and then its score.
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(40));
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(40));
    score("first");
    CHECK(today(kKills) == 40);
    CHECK(today(kBosses) == 1);
    // The next battle's kills are its own.
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(25));
    score("second");
    CHECK(today(kKills) == 65);
    CHECK(today(kBosses) == 2);
    // A battle left before its score, as by a quit on the settlement's panel, counts as the one report ahead of the
    // scores: report(30). The next battle's report(20) is one more before a score, and does not.
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(30));
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(20));
    score("third");
    // 65 + 30: the 20 of the second report is left out.
    CHECK(today(kKills) == 95);
    // A battle that went as the report that did not count, and one whose score came before its report.
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(20));
    score("fourth");
    score("fifth");
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(10));
    Get<PlaneTcp::RespActivityLevelOverAboutData>(report(5));
    score("sixth");
    // 95 + 20 + 10 + 5. After the fifth score, five scores stand against four counted reports, so
    // report(10) fills the gap and report(5) is the one allowed ahead.
    CHECK(today(kKills) == 130);
    CHECK(today(kBosses) == 6);
    // Reports that differ, sent between two scores, count one battle, however many: the ticket goes with the score.
    for (const int kills : {7, 8, 9}) Get<PlaneTcp::RespActivityLevelOverAboutData>(report(kills));
    // Only the 7 is added: it takes the one place ahead of the scores, and 8 and 9 find it taken.
    CHECK(today(kKills) == 137);
    CHECK(today(kBosses) == 7);
}

TEST_CASE_FIXTURE(ClientServerRig,
                  "a copy of a proving-ground report that an old connection delivers after its score counts nothing") {
    LogIn();
    EditRecord([](PlaneTcp::Person& record) { record.mutable_stage()->set_chapter(7); });
    int level = 0;
    while (Tables().Read(tables::Activity::Kind, level) != kTrialFieldKind) ++level;
    const auto kills = [&] {
        int64_t count = 0;
        Fund([&](backend::Ledger& ledger) { count = ledger.Counter("day.task.3"); });  // the kills' task
        return count;
    };
    // The token makes two calls with the same arguments one request sent twice, unlike the reports
    // of the case above.
    const auto report = [&](int count, const char* token) {
        PlaneTcp::ReqActivityLevelOverAboutData battle;
        battle.mutable_reqbase()->set_token(token);
        battle.set_activityindex(level);
        battle.set_passwavecount(3);
        battle.set_monsterkillcount(count);
        Get<PlaneTcp::RespActivityLevelOverAboutData>(std::move(battle));
    };
    const auto score = [&](const char* token) { ScoreProvingGroundLevel(*this, token); };
    // The report went out on a link that the game then gave up, and again, the same request, on the next one.
    report(40, "report-1");
    score("score-1");
    // The first link's copy comes late: it is the battle already counted, not one ahead of the scores.
    report(40, "report-1");
    CHECK(kills() == 40);
    // So the next battle's kills are its own.
    report(25, "report-2");
    score("score-2");
    // 40 + 25. Had the late copy taken the one place ahead of the scores, report-2 would have
    // found it taken and its 25 would be missing.
    CHECK(kills() == 65);
}
