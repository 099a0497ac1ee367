#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/Clock.h"
#include "backend/core/Pushes.h"
#include "backend/core/ServerKeys.h"
#include "net/wire/SecureRandom.h"

class DataSets;

namespace backend {

class BattleJudge;
class Calendar;
class ChatBroker;

struct BackendOptions {
    /// Holds the store and the keys, in "backend/".
    std::filesystem::path dataFolder;
    /// The client's built-in assets: the data sets and the bundles to serve.
    std::filesystem::path assetFolder;
    /// The bundles and their manifest, as the build writes them; by default "downloads" beside the assets.
    std::filesystem::path downloadFolder;
    /// Where to listen: loopback unless told otherwise.
    std::string address = "127.0.0.1";
    /// 0 for free ones.
    int gamePort = 0;
    int httpPort = 0;
    /// The chat broker's: a fixed one lets a server started again keep its clients' chat.
    int brokerPort = 0;
    Clock clock = SystemClock();
    /// For heartbeats and silence.
    Clock heartbeatClock = SteadyClock();
    /// Instead of those in the data folder, as tests do to save the time of making them.
    std::optional<ServerKeys> keys;
    /// Names each new account; at random unless the same players are wanted on every run.
    std::function<std::string()> newUuid = wire::RandomUuid;
    /// Makes the rivals of a new store (`world/Rivals.h`): the same seed, the same rivals.
    uint64_t worldSeed = 0x5EED'C0A7'2A11;
    /// The calendar's rows, by default "calendar" among the assets.
    std::filesystem::path calendarFolder;
    /// Rows of the calendar to start at once, beside their rotation, for their usual length: for tests and for
    /// trying a feature. An unknown name fails the start.
    std::vector<std::string> startEventsNow;
    /// Moves the server's clock, and so its days, weeks and calendar, by this much from `clock`.
    int64_t clockShiftMillis = 0;
    /// Whether to run the chat's broker beside the server. Without it the chat service still answers, with no broker.
    bool chat = true;
    /// Begins every room's name, and is the players' shared login to the broker.
    std::string chatAppId = "3017";
    /// The players whom the chat shows as its administrators.
    std::vector<std::string> chatAdmins;
    /// The broker's plugin, by default beside the running program.
    std::filesystem::path chatBrokerPlugin;
    /// Whether the HTTP side serves the pretend store's desk (`/store/sell`), which sells any product for nothing to
    /// any signed-in player. The game's own built-in server calls its desk in the game's process and needs none; a
    /// server for many clients serves it only when its operator asks for it.
    bool pretendStoreDesk = false;
    /// Whether an activity's free entry costs its stamina, which the game's energy switch decides (its remote value
    /// "active_energy"): the built-in server asks the game's own switch. Without it, entries cost none.
    std::function<bool()> activityStamina;
    /// Mixed into every draw of the handlers (dice, wheels, chests, drops...), which else follow from the clock, the
    /// player and its own counts, all of which a client can know or guess. 0 mixes nothing, so that the same seed
    /// and clock play the same game, as the game's own built-in server and the tests want; `contrail-server` draws a
    /// secret at each start.
    uint64_t drawSecret = 0;
    /// Flies each battle that the server pays again, from its record, so that the settlement books what the flight
    /// gave (see `judge/JudgePool.h`, a pool of judge processes). Without one, a battle's report is booked as it
    /// comes, within the battle's bounds: for tests of other things only.
    std::shared_ptr<BattleJudge> judge;
    /// How long a judged settlement that hangs on the other player's (a duel that both lost at one wave) waits for it
    /// before it is answered as it stands.
    std::chrono::milliseconds pairedWait{8'000};
    /// Whether `Poll` answers a judged settlement before it returns, waiting for its battle's flight, so that the reply
    /// comes in the frame that asked it and the same seed plays the same game, as a server built into the game wants.
    /// Otherwise the other links are served while a battle is flown.
    bool settleInFrame = false;
};

/// What a client needs to reach this back end, in the terms of its network settings.
struct ClientSettings {
    std::string host;
    int port = 0;
    std::string publicKey;
    std::string httpRoot;
    std::string httpKey;
    std::string httpIv;
    std::string assetRoot;
    std::map<std::string, std::string> rankingRoots;
    std::string chatAppId;
    /// The chat service's end points by name, as NetSettings names them.
    std::map<std::string, std::string> chatUrls;
    std::string chatGmRoot;
    std::string chatKey;
};

/// The local back end: the game server, the HTTP back end, the asset server and the ranking service over one store.
/// The game server works when its owner calls Poll, or Run; HTTP has threads of its own.
class Backend {
public:
    /// Throws std::runtime_error when it cannot listen or read what it needs.
    explicit Backend(BackendOptions options);
    ~Backend();

    /// Serves what has arrived, without waiting.
    void Poll();
    /// Serves until Stop is called from another thread, or until SIGINT or SIGTERM when `stopOnSignals`.
    void Run(bool stopOnSignals = false);
    void Stop();

    ClientSettings Settings() const;
    /// The notice that a client hears at start-up; type 1 says that the server is stopped, and halts it there.
    void SetStartUpNotice(uint32_t type, std::string message);
    /// The pretend store's desk: records the sale of a product to an account, with the payload that the game built,
    /// and gives the order text that the store hands the game. The order is delivered only against this receipt,
    /// once, and only to that account. Empty for a pay id below 1 or no account. The store's key for the sale, when
    /// it gives one, makes the sale once: asked again with it, the desk gives the same order. The moment that the
    /// sale's sheet opened, when given, is the sale's (see `backend::SellInStore`).
    std::string SellInStore(const std::string& uuid, int payId, const std::string& payload,
                            const std::string& saleKey = {}, int64_t openedAtMillis = 0);
    /// Gives a server that runs already its judge, as `BackendOptions::judge` and `settleInFrame` would have.
    void SetJudge(std::shared_ptr<BattleJudge> judge, bool settleInFrame);
    /// Closes the game server's links, as a restart would.
    void DropConnections();
    size_t ConnectionCount() const;

    /// The events that run when, as every handler reads them.
    const Calendar& Events() const;
    /// Starts the calendar's named row now, for its usual length or `forMillis`, beside its rotation. Throws
    /// std::invalid_argument for an unknown name.
    void StartEventNow(std::string_view rowName, std::optional<int64_t> forMillis = {});
    /// The server's time, Unix ms, as the handlers see it.
    int64_t Now() const;
    /// Moves the server's clock on (or back) by this much more.
    void ShiftClock(int64_t millis);
    /// Sends a message unasked to those accounts' open links, at the next Poll or tick.
    void Push(backend::Push push);
    /// Gives a server built into a game a judge once it runs, as `BackendOptions::judge` with `settleInFrame` would
    /// have: each judged settlement is answered in the frame that asked it.
    void SetJudge(std::shared_ptr<BattleJudge> judge);
    bool IsOnline(const std::string& uuid) const;
    /// The chat's broker, or none when it does not run.
    ChatBroker* Broker();
    /// Logs the account in as the game server's login does, making it first as for a new device, and gives its new
    /// session ticket: the account's HTTP requests and its login to the chat's broker carry it. The account's ticket
    /// before it is good no more.
    std::string SignIn(const std::string& uuid);
    /// The back end's own login to the broker.
    std::string BrokerUser() const;
    std::string BrokerSecret() const;

private:
    struct Parts;
    std::unique_ptr<Parts> mParts_;
};

}  // namespace backend
