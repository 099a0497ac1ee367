#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Bench.h"
#include "backend/Backend.h"
#include "backend/judge/JudgePool.h"
#include "protocol/Envelope.h"
#include "protocol/tcp/Envelopes.pb.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "support/client/HostileClient.h"

namespace {

constexpr int kPlayers = 50;
using SteadyClock = std::chrono::steady_clock;

/// The judge program beside the bench, or `cat`, which sends each battle back at once, where there is none: the
/// figure is then the server's own share of the wait, its queue, processes, frames and the link held meanwhile.
std::filesystem::path JudgeProgram() {
    const std::filesystem::path beside = backend::JudgePool::ProgramBeside(backend::JudgePool::RunningProgram());
    return std::filesystem::exists(beside) ? beside : std::filesystem::path("/bin/cat");
}

/// Each player's wait for its campaign settlement, in seconds, all fifty sent at once, sorted.
std::vector<double> SettlementWaits(const std::shared_ptr<backend::BattleJudge>& judge) {
    HostileServer server([&](backend::BackendOptions& options) { options.judge = judge; });
    std::vector<std::unique_ptr<HostileClient>> players;
    for (int index = 0; index < kPlayers; ++index) {
        auto& player = *players.emplace_back(std::make_unique<HostileClient>(server, "bench-" + std::to_string(index)));
        player.LogIn();
        PlaneTcp::ReqNormalLevelEnterNew entry;
        entry.set_level(1);
        player.Get<PlaneTcp::RespNormalLevelEnterNew>(PlaneTcp::NormalLevelEnterNew, std::move(entry));
    }
    server.now += 30'000;
    std::vector<SteadyClock::time_point> sent;
    for (const auto& player : players) {
        PlaneTcp::ReqNormalLevelOverAboutData report;
        report.set_level(1);
        report.set_coincount(350);
        report.set_passwavecount(10);
        PlaneTcp::ReqBase envelope;
        envelope.set_uuid(player->uuid);
        QN::Core::SetEnvelope(report, envelope);
        player->SendRaw(player->RequestFrame(PlaneTcp::NormalLevelOverAboutData, report.SerializeAsString()));
        sent.push_back(SteadyClock::now());
    }
    std::vector<double> waits;
    for (size_t index = 0; index < players.size(); ++index) {
        if (!players[index]->NextReply()) throw std::runtime_error("a settlement was never answered");
        waits.push_back(std::chrono::duration<double>(SteadyClock::now() - sent[index]).count());
    }
    std::ranges::sort(waits);
    return waits;
}

const Bench kSettlement("settlement", [] {
    const std::vector<double> unjudged = SettlementWaits(nullptr);
    const std::vector<double> judged =
        SettlementWaits(std::make_shared<backend::JudgePool>(backend::JudgePoolOptions{.program = JudgeProgram()}));
    Bench::Report("settle_extra_wait_median_s", judged[judged.size() / 2] - unjudged[unjudged.size() / 2]);
    Bench::Report("settle_extra_wait_slowest_s", judged.back() - unjudged.back());
});

}  // namespace
