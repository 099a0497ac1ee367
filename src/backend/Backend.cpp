#include "backend/Backend.h"

#include <asio/io_context.hpp>
#include <asio/signal_set.hpp>
#include <asio/steady_timer.hpp>
#include <atomic>
#include <csignal>

#include "backend/calendar/Calendar.h"
#include "backend/chat/ChatBroker.h"
#include "backend/chat/ChatRooms.h"
#include "backend/chat/ChatService.h"
#include "backend/core/Accounts.h"
#include "backend/core/GameTables.h"
#include "backend/core/GameTexts.h"
#include "backend/core/HttpSessions.h"
#include "backend/core/Service.h"
#include "backend/http/HttpServer.h"
#include "backend/sales/StoreDesk.h"
#include "backend/store/Database.h"
#include "backend/store/Schema.h"
#include "backend/transport/GameServer.h"
#include "backend/world/RedEnvelopes.h"
#include "backend/world/Rivals.h"
#include "engine/core/base/Log.h"
#include "net/wire/Aes.h"
#include "protocol/common/Items.pb.h"

namespace backend {
namespace {

constexpr auto kTickPeriod = std::chrono::milliseconds(250);
/// How often the world looks at its rooms for the gifts that are due, by the server's clock.
constexpr int64_t kWorldTickMillis = 60'000;
/// How often the service looks at what is due away from any request, such as a stake held for a rival who never
/// settled.
constexpr int64_t kSweepMillis = 1'000;

std::filesystem::path OwnFolder(const BackendOptions& options) {
    const std::filesystem::path folder = options.dataFolder / "backend";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
    return folder;
}

std::filesystem::path DownloadsOf(const BackendOptions& options) {
    return options.downloadFolder.empty() ? options.assetFolder.parent_path() / "downloads" : options.downloadFolder;
}

Database& WithSchema(Database& db) {
    CreateSchema(db);
    return db;
}

std::filesystem::path CalendarFolderOf(const BackendOptions& options) {
    return options.calendarFolder.empty() ? options.assetFolder / "calendar" : options.calendarFolder;
}

ServerKeys WithChatKeys(ServerKeys keys) {
    keys.FillChatKeys();
    return keys;
}

std::unique_ptr<ChatBroker> StartBroker(const BackendOptions& options, const std::filesystem::path& folder,
                                        const ServerKeys& keys) {
    if (!options.chat) return nullptr;
    try {
        return std::make_unique<ChatBroker>(ChatBrokerOptions{.folder = folder / "broker",
                                                              .store = folder / "chat.sqlite",
                                                              .sessions = folder / "store.sqlite",
                                                              .appId = options.chatAppId,
                                                              .backendUser = std::string(ChatBroker::kBackendUser),
                                                              .backendSecret = keys.brokerSecret,
                                                              .address = options.address,
                                                              .port = options.brokerPort,
                                                              .plugin = options.chatBrokerPlugin});
    } catch (const std::exception& error) {
        // The game plays on without its chat.
        engine::Log::Warning("The chat has no broker: {}", error.what());
        return nullptr;
    }
}

ChatService ChatServiceOf(const BackendOptions& options, const std::filesystem::path& folder,
                          const ChatBroker* broker) {
    return {options.chatAppId, broker ? broker->Url() : std::string(),
            std::make_shared<ChatRooms>(folder / "chat.sqlite", options.chatAppId), options.chatAdmins};
}

/// The given clock, moved by a shift that can change while the server runs.
Clock Shifted(Clock clock, const std::shared_ptr<std::atomic<int64_t>>& shift) {
    return [clock = std::move(clock), shift] { return clock() + shift->load(); };
}

}  // namespace

struct Backend::Parts {
    explicit Parts(BackendOptions options)
        : shift(std::make_shared<std::atomic<int64_t>>(options.clockShiftMillis)),
          clock(Shifted(options.clock, shift)),
          folder(OwnFolder(options)),
          keys(WithChatKeys(options.keys ? *options.keys : ServerKeys::LoadOrCreate(folder / "keys.json"))),
          db(folder / "store.sqlite"),
          tables(LoadGameTables(options.assetFolder)),
          calendar(Calendar::Load(CalendarFolderOf(options))),
          service(WithSchema(db), tables, clock, options.newUuid),
          broker(StartBroker(options, folder, keys)),
          chat(ChatServiceOf(options, folder, broker.get())),
          game(io, service, keys.rsa, options.address, options.gamePort, options.heartbeatClock, clock),
          http(service, keys, DownloadsOf(options), options.address, options.httpPort, &chat, options.pretendStoreDesk),
          address(options.address),
          settleInFrame(options.settleInFrame) {
        calendar->SetAssetRoot(http.AssetRoot());
        service.SetCalendar(calendar);
        service.SetChatRooms(chat.rooms);
        service.SetTexts(std::make_shared<GameTexts>(options.assetFolder));
        service.SetWorldClock(options.clock);
        service.SetActivityStamina(options.activityStamina);
        service.SetDrawSecret(options.drawSecret);
        service.SetJudge(options.judge);
        service.SetPairedWait(options.pairedWait);
        for (const std::string& name : options.startEventsNow) calendar->StartNow(name, clock());
    }

    std::shared_ptr<std::atomic<int64_t>> shift;
    Clock clock;
    std::filesystem::path folder;
    ServerKeys keys;
    Database db;
    std::shared_ptr<const DataSets> tables;
    std::shared_ptr<Calendar> calendar;
    Service service;
    std::unique_ptr<ChatBroker> broker;
    ChatService chat;
    asio::io_context io;
    GameServer game;
    HttpServer http;
    std::string address;
    bool settleInFrame = false;
    std::unique_ptr<asio::steady_timer> ticker;
    int64_t worldTicked = 0;
    int64_t swept = 0;

    /// The game server's heartbeats, and now and then the world's gifts in the world rooms that have players.
    void Tick() {
        game.Tick();
        const int64_t now = clock();
        if (now - swept >= kSweepMillis) {
            swept = now;
            service.Sweep();
        }
        if (!broker || now - worldTicked < kWorldTickMillis) return;
        worldTicked = now;
        for (const auto& [topic, members] : chat.rooms->WithPrefix(chat.appId + ":hall:", 100)) {
            service.Locked([&](Database& store) {
                RedEnvelopes::PostDue(store, *chat.rooms, chat.appId, topic, now, service.DrawSecret());
                return 0;
            });
        }
    }
};

Backend::Backend(BackendOptions options) : mParts_(std::make_unique<Parts>(options)) {
    Parts& parts = *mParts_;
    parts.service.Locked([&](Database& db) {
        Rivals::Seed(db, *parts.tables, parts.keys, options.worldSeed, parts.clock());
        return 0;
    });
}

Backend::~Backend() {
    Stop();
    // A verdict that comes after this would reply on links that are gone.
    mParts_->service.StopJudging();
}

void Backend::SetJudge(std::shared_ptr<BattleJudge> judge, bool settleInFrame) {
    mParts_->service.SetJudge(std::move(judge));
    mParts_->settleInFrame = settleInFrame;
}

void Backend::Poll() {
    mParts_->io.poll();
    if (mParts_->settleInFrame) {
        mParts_->service.WaitForFlights();
        mParts_->io.poll();
    }
    mParts_->Tick();
    mParts_->io.poll();
}

void Backend::Run(bool stopOnSignals) {
    Parts& parts = *mParts_;
    asio::signal_set signals(parts.io);
    if (stopOnSignals) {
        signals.add(SIGINT);
        signals.add(SIGTERM);
        signals.async_wait([&parts](const asio::error_code& error, int) {
            if (!error) parts.io.stop();
        });
    }
    parts.ticker = std::make_unique<asio::steady_timer>(parts.io);
    std::function<void()> tick = [&parts, &tick] {
        parts.ticker->expires_after(kTickPeriod);
        parts.ticker->async_wait([&parts, &tick](const asio::error_code& error) {
            if (error) return;
            parts.Tick();
            tick();
        });
    };
    tick();
    parts.io.restart();
    parts.io.run();
}

void Backend::Stop() {
    mParts_->io.stop();
}

ClientSettings Backend::Settings() const {
    ClientSettings settings;
    settings.host = mParts_->address;
    settings.port = mParts_->game.Port();
    settings.publicKey = mParts_->keys.rsa.PublicXml();
    settings.httpKey = mParts_->keys.httpKey;
    settings.httpIv = mParts_->keys.httpIv;
    settings.httpRoot = mParts_->http.Root();
    settings.assetRoot = mParts_->http.AssetRoot();
    settings.rankingRoots = {{"default", mParts_->http.Root()}};
    settings.chatAppId = mParts_->chat.appId;
    for (const ChatEndpoint& endpoint : kChatEndpoints) {
        settings.chatUrls[endpoint.name] = mParts_->http.Root() + endpoint.path;
    }
    settings.chatGmRoot = mParts_->http.Root();
    settings.chatKey = mParts_->keys.chatKey;
    return settings;
}

ChatBroker* Backend::Broker() {
    return mParts_->broker.get();
}

std::string Backend::BrokerUser() const {
    return std::string(ChatBroker::kBackendUser);
}

std::string Backend::BrokerSecret() const {
    return mParts_->keys.brokerSecret;
}

std::string Backend::SignIn(const std::string& uuid) {
    Service& service = mParts_->service;
    return service.Locked([&](Database& db) {
        if (!Accounts::ByUuid(db, uuid))
            Accounts::Create(db, service.Tables(), uuid, "device of " + uuid, {}, service.Now());
        return HttpSessions::Issue(db, uuid, service.Now());
    });
}

std::string Backend::SellInStore(const std::string& uuid, int payId, const std::string& payload,
                                 const std::string& saleKey, int64_t openedAtMillis) {
    return backend::SellInStore(mParts_->service, mParts_->keys, uuid, payId, payload, saleKey, openedAtMillis);
}

void Backend::DropConnections() {
    mParts_->game.CloseAll();
    mParts_->io.poll();
}

void Backend::SetStartUpNotice(uint32_t type, std::string message) {
    mParts_->service.SetStartUpNotice({type, std::move(message)});
}

size_t Backend::ConnectionCount() const {
    return mParts_->game.ConnectionCount();
}

const Calendar& Backend::Events() const {
    return *mParts_->calendar;
}

void Backend::StartEventNow(std::string_view rowName, std::optional<int64_t> forMillis) {
    mParts_->calendar->StartNow(rowName, mParts_->clock(), forMillis);
}

int64_t Backend::Now() const {
    return mParts_->clock();
}

void Backend::ShiftClock(int64_t millis) {
    *mParts_->shift += millis;
}

void Backend::SetJudge(std::shared_ptr<BattleJudge> judge) {
    mParts_->settleInFrame = true;
    mParts_->service.SetJudge(std::move(judge));
}

void Backend::Push(backend::Push push) {
    mParts_->service.Post(std::move(push));
}

bool Backend::IsOnline(const std::string& uuid) const {
    return mParts_->game.IsOnline(uuid);
}

}  // namespace backend
