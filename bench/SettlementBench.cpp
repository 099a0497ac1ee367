#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Bench.h"
#include "FirstBattle.h"
#include "backend/Backend.h"
#include "backend/judge/JudgePool.h"
#include "protocol/Envelope.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/client/HostileClient.h"

namespace {

const int kPlayers = Bench::Count(50, 3);
using SteadyClock = std::chrono::steady_clock;
constexpr std::chrono::seconds kPatience(60);
/// How often the bench looks for replies: often enough for a wait's figure, seldom enough to leave the flights the
/// processor.
constexpr std::chrono::microseconds kLookAgain(100);

const Bench::GoalOf kMedianGoal("settle_extra_wait_median_s", Bench::Below(0.3));
const Bench::GoalOf kSlowestGoal("settle_extra_wait_slowest_s", Bench::Below(1));

/// The judge pool, flying the battle that the pilot flew for each player who sends its report: every settlement is
/// a whole flight of the real judge, as though each player had flown that battle, and the server does all the rest
/// of its work for it as for any battle. Each flight must follow its record to the end, or the figure would be that
/// of something easier.
class FlownForEach final : public backend::BattleJudge {
public:
    FlownForEach(Judge::BattleCase flown, std::shared_ptr<backend::BattleJudge> pool)
        : mFlown_(std::move(flown)), mPool_(std::move(pool)) {}

    void Fly(const Judge::BattleCase& /*battle*/, std::function<void(Judge::Verdict)> done) override {
        mPool_->Fly(mFlown_, [this, done = std::move(done)](Judge::Verdict verdict) {
            if (verdict.outcome() != Judge::Verdict::FLOWN || !verdict.reachedend()) ++mUnflown_;
            done(std::move(verdict));
        });
    }
    bool Flies(std::string_view battle) const override { return mPool_->Flies(battle); }

    int Unflown() const { return mUnflown_; }

private:
    Judge::BattleCase mFlown_;
    std::shared_ptr<backend::BattleJudge> mPool_;
    std::atomic<int> mUnflown_ = 0;
};

/// Each player's wait for its campaign settlement, in seconds, all sent at once, sorted: each enters the battle that
/// the pilot flew as it entered it, and reports it as the pilot's game did, its record and all.
std::vector<double> SettlementWaits(const Judge::BattleCase& flown,
                                    const std::shared_ptr<backend::BattleJudge>& judge) {
    HostileServer server([&](backend::BackendOptions& options) { options.judge = judge; });
    std::vector<std::unique_ptr<HostileClient>> players;
    PlaneTcp::ReqNormalLevelEnterNew entry;
    PlaneTcp::ReqNormalLevelOverAboutData report;
    if (!entry.ParseFromString(flown.entryrequest().body()) || !report.ParseFromString(flown.report().body())) {
        throw std::runtime_error("the flown battle's entry or report does not read");
    }
    for (int index = 0; index < kPlayers; ++index) {
        auto& player = *players.emplace_back(std::make_unique<HostileClient>(server, "bench-" + std::to_string(index)));
        player.LogIn();
        player.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew,
                                                      PlaneTcp::ReqNormalLevelEnterNew(entry));
    }
    // As long as the pilot's battle took, so that no flight is longer than the time since its entry.
    server.now += flown.millissinceentry();
    std::vector<SteadyClock::time_point> sent;
    for (const auto& player : players) {
        PlaneTcp::ReqBase envelope;
        envelope.set_uuid(player->uuid);
        QN::Core::SetEnvelope(report, envelope);
        player->SendRaw(player->RequestFrame(PlaneTcp::NormalLevelOverAboutData, report.SerializeAsString()));
        sent.push_back(SteadyClock::now());
    }
    // Each player's wait ends when its own reply comes, whichever came before it: read in the order sent, a reply that
    // came early would wait for the bench to have read every one sent before it. The server is served meanwhile, as
    // a client's wait serves it.
    std::vector<std::optional<double>> came(players.size());
    const SteadyClock::time_point deadline = SteadyClock::now() + kPatience;
    for (size_t left = players.size(); left > 0;) {
        server.Poll();
        for (size_t index = 0; index < players.size(); ++index) {
            if (came[index] || players[index]->Unread() == 0) continue;
            came[index] = std::chrono::duration<double>(SteadyClock::now() - sent[index]).count();
            --left;
        }
        if (SteadyClock::now() > deadline) throw std::runtime_error("a settlement was never answered");
        std::this_thread::sleep_for(kLookAgain);
    }
    std::vector<double> waits;
    for (size_t index = 0; index < players.size(); ++index) {
        if (!players[index]->NextReply()) throw std::runtime_error("a settlement was never answered");
        waits.push_back(*came[index]);
    }
    std::ranges::sort(waits);
    return waits;
}

/// What judging adds to the wait: the same fifty settlements with no judge, and with the pool of its default size.
const Bench kSettlement("settlement", [] {
    const std::filesystem::path program = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram());
    if (!std::filesystem::exists(program)) throw std::runtime_error("the judge is not beside the bench");
    const Judge::BattleCase flown = FlownFirstBattle();
    const std::vector<double> unjudged = SettlementWaits(flown, nullptr);
    const auto judge = std::make_shared<FlownForEach>(
        flown, std::make_shared<backend::JudgePool>(backend::JudgePoolOptions{.program = program}));
    const std::vector<double> judged = SettlementWaits(flown, judge);
    if (judge->Unflown() > 0)
        throw std::runtime_error(fmt::format("{} flights did not reach their end", judge->Unflown()));
    Bench::Report("settle_extra_wait_median_s", judged[judged.size() / 2] - unjudged[unjudged.size() / 2]);
    Bench::Report("settle_extra_wait_slowest_s", judged.back() - unjudged.back());
});

}  // namespace
