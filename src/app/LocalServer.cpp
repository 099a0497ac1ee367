#include "app/LocalServer.h"

#include <thread>

#include "backend/judge/JudgePool.h"

#include "engine/core/base/RandomSource.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/Time.h"
#include "game/flow/CurrentBattle.h"
#include "net/NetSettings.h"
#include "net/http/BackEndEnvelope.h"
#include "services/sdk/desktop/StoreSales.h"

namespace {

std::filesystem::path TablesFolder() {
    for (const std::filesystem::path& folder : Engine::Current().Options().assetFolders) {
        if (std::filesystem::exists(folder / "GameData.dataset")) return folder;
    }
    throw std::runtime_error("the game's tables are missing, so the local back end cannot start");
}

/// New players are named from the run's seed, apart from the game's own stream, so that the same seed gives the same
/// players and so the same drops.
std::function<std::string()> UuidsFrom(uint64_t seed) {
    constexpr uint64_t kOwnStream = 0x9e3779b97f4a7c15;
    return [source = std::make_shared<RandomSource>(seed ^ kOwnStream)] {
        std::string bytes;
        for (int half = 0; half < 2; ++half) {
            const uint64_t bits = source->NextBits();
            bytes.append(reinterpret_cast<const char*>(&bits), sizeof bits);
        }
        return wire::UuidOf(bytes);
    };
}

void PointAt(const backend::ClientSettings& server) {
    NetSettings& settings = NetSettings::Current();
    settings.host = server.host;
    settings.port = server.port;
    settings.publicKey = server.publicKey;
    settings.httpRoot = server.httpRoot;
    settings.httpKey = server.httpKey;
    settings.httpIv = server.httpIv;
    settings.assetRoot = server.assetRoot;
    settings.rankingRoots = server.rankingRoots;
    settings.chatAppId = server.chatAppId;
    settings.chatUrls = server.chatUrls;
    settings.chatGmRoot = server.chatGmRoot;
    settings.chatKey = server.chatKey;
}

}  // namespace

int LocalServer::JudgeProcesses() {
    constexpr int kProcessorsForTwo = 4;
    return std::thread::hardware_concurrency() >= kProcessorsForTwo ? 2 : 1;
}

Handle<LocalServer> LocalServer::Start(std::optional<backend::ServerKeys> keys, std::filesystem::path downloads,
                                       const std::filesystem::path& judge) {
    const Handle<Node> node = Node::Create("LocalServer");
    node->KeepAcrossScenes();
    const Handle<LocalServer> server = node->AddComponent<LocalServer>();

    const Engine& engine = Engine::Current();
    const std::shared_ptr<const engine::Clock> clock = engine.Options().clock;
    std::shared_ptr<backend::BattleJudge> judged;
    if (!judge.empty()) judged = backend::JudgePool::Start(judge, JudgeProcesses());
    server->mBackend_ = std::make_unique<backend::Backend>(backend::BackendOptions{
        .dataFolder = engine.DataFolder(),
        .assetFolder = TablesFolder(),
        .downloadFolder = std::move(downloads),
        .clock = [clock] { return clock->UtcMillis(); },
        // The client reckons the link's silence in frames of real time, and so does its server here.
        .heartbeatClock = [] { return static_cast<int64_t>(Time::RealNow() * 1000); },
        .keys = std::move(keys),
        .newUuid = UuidsFrom(engine.Options().seed),
        // The game's own energy switch, which its remote values set and which decides what an entry costs.
        .activityStamina = [] { return HasManager() && Manager<CurrentBattle>().mIsUseEnergy_; },
        .judge = judged,
        // The game's frames wait for the flight, so that its settlement comes in the frame that asked for it.
        .settleInFrame = judged != nullptr,
    });
    PointAt(server->mBackend_->Settings());
    // The pretend store sells to the player whom the game server knows, and leaves its receipts with this server.
    store_sales::SetReceiptDesk(
        [backend = server->mBackend_.get()](const store_sales::Sale& sale, const store_sales::DeskAnswer& answer) {
            // Before the game knows its player there is nobody to sell to yet, which is no answer rather than a no.
            if (BackEndEnvelope::UUID().empty()) return answer(std::nullopt);
            answer(backend->SellInStore(BackEndEnvelope::UUID(), sale.billingId, sale.payload, sale.key,
                                        sale.openedAtMillis));
        });
    return server;
}

void LocalServer::LateUpdate() {
    if (mBackend_) mBackend_->Poll();
}

void LocalServer::OnDestroy() {
    store_sales::SetReceiptDesk({});
    mBackend_.reset();
}
