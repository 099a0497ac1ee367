#include "app/judge/CaseFlight.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <map>
#include <span>
#include <thread>

#include "app/Launch.h"
#include "app/judge/ActivityEntries.h"
#include "app/judge/ArenaEntries.h"
#include "app/judge/CaseServer.h"
#include "app/judge/KeptStates.h"
#include "app/judge/LinkFeed.h"
#include "app/judge/RivalEntries.h"
#include "battle/player/Player.h"
#include "engine/core/base/Clock.h"
#include "engine/core/base/Files.h"
#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/FileWriter.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/scene/ObjectHeap.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputState.h"
#include "framework/prototypes/GameProtoObjectsManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/drops/ServerDrops.h"
#include "game/flow/modes/EndlessBattle.h"
#include "game/record/BattleRecorder.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TableLoading.h"
#include "game/state/GameStartSetup.h"
#include "game/state/battle/BattleTally.h"
#include "net/PlaneTcpMgr.h"
#include "net/tcp/LoginInfo.h"
#include "ops/PlaneTcpOp.h"
#include "ops/login/LoginOps.h"
#include "protocol/ProtosMgr.h"
#include "protocol/tcp/ReqType.pb.h"
#include "protocol/tcp/battle/Campaign.pb.h"
#include "save/PlayerArchive.h"
#include "save/files/UuidArchiveData.h"
#include "services/sdk/KeloSdk.h"
#include "ui/modes/ModeEntry.h"

using battle_record::Kind;
using battle_record::kMouseFinger;
using battle_record::Record;
using RecordEvent = battle_record::Event;

namespace case_flight {
namespace {

using Verdict = Judge::Verdict;

/// Frames that the login, the entry and the loading may take before the battle's scene: a minute of the game's time.
constexpr int64_t kMostFramesToBattle = int64_t{60} * 60;
/// After the record's last frame, the report is sent in the same frame; a few frames more allow for the link.
constexpr int64_t kFramesForReport = 10;
/// The pause before the curtain, as the play page gives it.
constexpr float kWaitToBattleSeconds = 1.5f;
constexpr std::chrono::microseconds kWorkerPoll{50};
constexpr std::ptrdiff_t kChoicesShown = 6;

Verdict Refused(Verdict::Outcome outcome, std::string reason) {
    Verdict verdict;
    verdict.set_outcome(outcome);
    verdict.set_reason(std::move(reason));
    return verdict;
}

/// A folder of the judge's own for the game's files, gone with the flight.
class FlightFolder {
public:
    FlightFolder() {
        SweepLeftBehind();
        std::string name = (Scratch() / fmt::format("{}{}-XXXXXX", kPrefix, ::getpid())).string();
        if (!mkdtemp(name.data())) throw std::runtime_error("the judge cannot make a folder for a flight");
        mPath_ = name;
    }
    ~FlightFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath_, ignored);
    }
    const std::filesystem::path& Path() const { return mPath_; }

private:
    /// Memory's own file system where the system has one: each flight saves the player's archives a dozen times and
    /// its folder is put back after it, every file written through to the disk, which a disk shared with other work
    /// made a good part of a flight's wait. Nothing in the folder outlives the judge.
    static std::filesystem::path Scratch() {
        const std::filesystem::path memory = "/dev/shm";
        std::error_code error;
        if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK | X_OK) == 0) return memory;
        return std::filesystem::temp_directory_path();
    }

    static constexpr std::string_view kPrefix = "contrail-judge-";

    /// The folders of judges that were killed, which had no time to take theirs along: each name holds its judge's
    /// process, and a folder whose process no longer runs is nobody's.
    static void SweepLeftBehind() {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(Scratch(), error)) {
            const std::string name = entry.path().filename().string();
            if (!name.starts_with(kPrefix)) continue;
            const std::string_view rest = std::string_view(name).substr(kPrefix.size());
            pid_t owner = 0;
            const auto [end, failure] = std::from_chars(rest.data(), rest.data() + rest.size(), owner);
            if (failure != std::errc() || end == rest.data() || *end != '-' || owner <= 0) continue;
            if (::kill(owner, 0) == 0 || errno != ESRCH) continue;
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

    std::filesystem::path mPath_;
};

struct Progress {
    bool loggedIn = false;
    bool entered = false;
    std::string failure;
};

/// What the page that starts a campaign stage does once the server has let it begin.
void StartCampaign(int stage, bool halfStart) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetCurrentStageIndex(stage);
    battle.mStageHalfStartTag = halfStart;
    Manager<SavedBattle>().ResetBattleData(false);
    ModeEntry::SaveBattleStart();
    ModeEntry::WaitToBattle(kWaitToBattleSeconds, true);
}

/// What the splash does for a new player's very first battle.
void StartFirstBattle() {
    CurrentBattle& battle = Manager<CurrentBattle>();
    battle.SetCurrentFirstPlayModeIndex(0);
    battle.mGameModeType_ = GameModeType::eFirstPlayMode;
    battle.mFirstPlayTag_ = true;
    battle.SetGameState(GameState::eReadyPlay);
    Scenes::Load(SceneTransitions::kLoadingScene);
}

void StartEndless() {
    Manager<EndlessBattle>().SetCurrentStageEndless();
    Manager<SavedBattle>().ResetBattleData(false);
    ModeEntry::SaveBattleStart();
    ModeEntry::WaitToBattle(kWaitToBattleSeconds, false);
}

using Entered = std::function<void(bool success, battle_requests::DropList, battle_requests::DropList)>;

/// Sends the case's entry as the game sends it, and starts the battle when its reply comes. False for an entry of a
/// kind that the judge does not fly.
bool Enter(const Judge::BattleCase& battle, std::shared_ptr<Progress> progress) {
    const Judge::WireMessage& entry = battle.entryrequest();
    const auto then = [progress](std::function<void()> start) -> Entered {
        return [progress, start](bool success, auto drops, auto firstDrops) {
            if (!success) {
                progress->failure = "the entry was refused";
                return;
            }
            Manager<ServerDrops>().SyncRunningDropInfo(drops, firstDrops);
            progress->entered = true;
            start();
        };
    };
    switch (entry.type()) {
        case PlaneTcp::NormalLevelEnterNew:
        case PlaneTcp::HalfNormalLevelEnter: {
            PlaneTcp::ReqNormalLevelEnterNew request;
            if (!request.ParseFromString(entry.body())) return false;
            const int stage = request.level() - 1;
            const bool half = entry.type() == PlaneTcp::HalfNormalLevelEnter;
            if (request.firstenter()) {
                PlaneTcpOp::NormalLevelEnterNew(stage, true, then(&StartFirstBattle));
            } else if (half) {
                PlaneTcpOp::StageHalfLevelEnter(stage, false, then([stage] { StartCampaign(stage, true); }));
            } else {
                PlaneTcpOp::NormalLevelEnterNew(stage, false, then([stage] { StartCampaign(stage, false); }));
            }
            return true;
        }
        case PlaneTcp::EndlessEnterNew: {
            const Entered entered = then(&StartEndless);
            PlaneTcpOp::EndlessEnterNew([entered](bool success, auto drops) { entered(success, drops, {}); }, false);
            return true;
        }
        default: {
            if (activity_entries::Enter(entry, then)) return true;
            const auto entered = [progress](bool success) {
                if (!success) progress->failure = "the entry was refused";
                progress->entered = success;
            };
            return EnterArena(entry, entered) || EnterRival(battle, entered);
        }
    }
}

/// The tables as the splash leaves them: the same for every battle, so loaded once a process.
Routine LoadTables(std::shared_ptr<bool> loaded) {
    co_await Manager<TableLoading>().LoadNewVersionEditorData();
    co_await Manager<TableLoading>().LoadEditorData();
    co_await Manager<TableLoading>().BeforeStartGame_LoadProtoTypeObject();
    *loaded = true;
}

/// The player as the splash leaves it, the login through the case's own replies, and the entry.
Routine LogInAndEnter(const Judge::BattleCase& battle, std::shared_ptr<Progress> progress) {
    // The device's platform, as the splash starts it: what the battle asks of it (is a video ready, the video's own
    // sheet over the battle, the remote values) is answered as the player's game had it answered.
    KeloSdk::Instance().Init();
    Running<GameStartSetup>().InitWhenGameStart();
    Running<GameStartSetup>().InitWhenGameStartPartial();
    Manager<PlayerArchive>().LoadOrCreateArchieve(PlayerArchive::kArchiveBeforeLogin);

    const auto tcp = PlaneTcpMgr::GetInstance();
    tcp->Init();
    co_await Until([tcp] { return tcp->IsCheckHearBeat(); });
    LoginOps::LoginStepOne(LoginState::LoginOpenID(), [progress](bool success) {
        if (success) progress->loggedIn = true;
    });
    co_await Until([progress] { return progress->loggedIn; });
    if (!Enter(battle, progress)) progress->failure = "the judge flies no battle of that entry";
}

void Feed(const RecordEvent& event) {
    const Vec2 position(battle_record::CoordinateOf(event.x), battle_record::CoordinateOf(event.y));
    const int64_t source = event.what == kMouseFinger ? InputState::kMouseSource : event.what;
    switch (event.kind) {
        case Kind::eDown:
            return InputFeed::TouchDown(source, position);
        case Kind::eMove:
            return InputFeed::TouchMove(source, position);
        case Kind::eUp:
            return InputFeed::TouchUp(source, position);
        case Kind::eCancel:
            return InputFeed::CancelTouches();
        case Kind::eKeyDown:
            return InputFeed::KeyDown(static_cast<Key>(event.what));
        case Kind::eKeyUp:
            return InputFeed::KeyUp(static_cast<Key>(event.what));
        case Kind::eFocus:
            return Engine::Current().SetFocused(event.what != 0);
        case Kind::eKept:
            return BattleRecorder::Keep(static_cast<battle_record::Kept>(event.what), event.x);
        case Kind::eLink:
            return link_feed::Feed(event);
        default:
            // Choices are the battle's own to make from the taps; what came from outside is checked, not fed.
            return;
    }
}

/// What the flight must meet as the record says: each choice, and each reply's frame.
bool IsChoice(const RecordEvent& event) {
    return event.kind == Kind::eChoice || event.kind == Kind::eReply;
}

/// The choices that the flight made must be those of the record, each at its frame: a record that claims a choice
/// which the battle did not offer then, or leaves out one that it made, cannot be followed. Asked after every frame, it
/// looks only at what the flight recorded since it was asked last, so that a long battle's check stays as cheap as a
/// short one's.
class ChoiceCheck {
public:
    explicit ChoiceCheck(const Record& record) : mRecord_(record) {
        for (const RecordEvent& event : record.events) {
            if (IsChoice(event)) mClaimed_.push_back(&event);
        }
    }

    /// Why the two part by that frame of the record, or empty.
    std::string Differs(int64_t flownUpTo) {
        const std::vector<RecordEvent>& flown = BattleRecorder::Current().events;
        // A recording begun again starts its events anew.
        if (flown.size() < mSeen_) mSeen_ = mMade_ = 0, mParted_ = false;
        for (; mSeen_ < flown.size(); ++mSeen_) {
            if (!IsChoice(flown[mSeen_])) continue;
            if (mMade_ >= mClaimed_.size() || *mClaimed_[mMade_] != flown[mSeen_]) mParted_ = true;
            ++mMade_;
        }
        // The record's events are in the order of their frames, so those up to a frame come first.
        const auto claimedUpTo = std::ranges::partition_point(
            mClaimed_, [flownUpTo](const RecordEvent* event) { return event->frame <= flownUpTo; });
        if (!mParted_ && mMade_ == static_cast<size_t>(claimedUpTo - mClaimed_.begin())) return {};
        return Described(flownUpTo);
    }

private:
    std::string Described(int64_t flownUpTo) const {
        std::vector<RecordEvent> claimed;
        std::vector<RecordEvent> made;
        for (const RecordEvent& event : mRecord_.events) {
            if (IsChoice(event) && event.frame <= flownUpTo) claimed.push_back(event);
        }
        for (const RecordEvent& event : BattleRecorder::Current().events) {
            if (IsChoice(event)) made.push_back(event);
        }
        const auto list = [](const std::vector<RecordEvent>& choices) {
            std::vector<std::string> named;
            // The last few tell where the two part; a long battle's whole list would drown the log.
            const auto shown = choices.size() > kChoicesShown ? choices.end() - kChoicesShown : choices.begin();
            for (const RecordEvent& choice : std::span(shown, choices.end()))
                named.push_back(fmt::format("{}:{}@{}", choice.what, choice.x, choice.frame));
            return Join(named, " ");
        };
        return fmt::format("the record's choices part from the battle's by frame {} (the record's {}, the flight's {})",
                           flownUpTo, list(claimed), list(made));
    }

    const Record& mRecord_;
    std::vector<const RecordEvent*> mClaimed_;
    size_t mSeen_ = 0;
    size_t mMade_ = 0;
    bool mParted_ = false;
};

/// Where the flight stands, for the reason of a verdict: the wave, the kills and the windows over the battle.
std::string Standing() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    std::vector<std::string> windows;
    if (const Handle<UI_Manager> manager = UI_Manager::GetInstance()) {
        const std::function<void(Node&)> note = [&](Node& node) {
            for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
                if (!child->IsActive()) continue;
                if (manager->GetWindow(child->Name(), node.Name())) windows.push_back(child->Name());
                note(*child);
            }
        };
        for (const Handle<Node>& top : Scenes::Tops()) note(*top);
    }
    return fmt::format("wave {} of {}, {} kills, windows {}", battle.GetCurrentWaveIndex(), battle.WaveCount(),
                       Running<BattleTally>().mKillMonsterCountInBattle_, Join(windows, ", "));
}

bool ReachedEnd() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    return !battle.IsLevelDefeat;
}

/// Whether the player's plane is down, as a duel's state tells it to the rival: there, with no hit points left.
bool PlaneDown() {
    const Handle<Player>& plane = Manager<CurrentBattle>().mPlayer_;
    return plane && plane->GetHp() == 0;
}

Verdict Flown(const Judge::WireMessage& report, int64_t frames, int64_t downFrame) {
    Verdict verdict;
    verdict.set_outcome(Verdict::FLOWN);
    *verdict.mutable_report() = report;
    verdict.set_flownframes(frames);
    verdict.set_downframe(downFrame);
    verdict.set_reachedend(DuelWon(report).value_or(ReachedEnd()));
    verdict.set_boardscore(activity_entries::BoardScore());
    return verdict;
}

/// Clears the judge's own record from the report: the verdict says what the flight gave, not how.
Judge::WireMessage WithoutRecord(Judge::WireMessage report);
constexpr const char* kRecordField = "battleRecord";

void SettleWorkers() {
    while (BackgroundWork::AnyHeld()) std::this_thread::sleep_for(kWorkerPoll);
}

/// The battle's flight on the loaded game, in the process forked for it.
Verdict FlyRecord(Engine& engine, const Judge::BattleCase& battle, const Record& record) {
    CaseServer server(battle);
    server.Install();
    if (const std::optional<double> clock = battle_record::ClockOf(record)) BattleRecorder::GiveClock(*clock);
    BattleRecorder::GiveHalfway(record);
    const auto progress = std::make_shared<Progress>();
    GameManager::GetInstance()->StartRoutine(LogInAndEnter(battle, progress), "LogInAndEnter");

    ChoiceCheck choices(record);
    size_t next = 0;
    // Where the plane first went down, in the battle's frames: a duel that both lost at one wave goes to the plane
    // that held out, as the two flights' clocks tell it.
    int64_t downFrame = 0;
    for (int64_t frame = 0;; ++frame) {
        if (!progress->failure.empty()) return Refused(Verdict::FAILED, progress->failure);
        if (!server.Strayed().empty()) return Refused(Verdict::UNFOLLOWABLE, server.Strayed());
        if (const std::optional<Judge::WireMessage>& report = server.Report()) {
            const std::string differs = choices.Differs(record.frames);
            if (!differs.empty()) return Refused(Verdict::UNFOLLOWABLE, differs);
            return Flown(WithoutRecord(*report), BattleRecorder::Current().frames, downFrame);
        }
        if (BattleRecorder::IsRecording()) {
            const int64_t battleFrame = BattleRecorder::NextFrame();
            if (battleFrame >= record.frames + kFramesForReport) {
                return Refused(Verdict::UNFOLLOWABLE, "the battle did not end where its record did: " + Standing());
            }
            server.HoldReplies();
            for (; next < record.events.size() && record.events[next].frame == battleFrame; ++next) {
                const RecordEvent& event = record.events[next];
                if (const std::string differs = KeptDiffers(event); !differs.empty()) {
                    return Refused(Verdict::UNFOLLOWABLE, differs);
                }
                if (event.kind != Kind::eReply) {
                    Feed(event);
                } else if (!server.Release(static_cast<uint32_t>(event.what), RecordedReply(record, next))) {
                    return Refused(Verdict::UNFOLLOWABLE,
                                   fmt::format("the record takes a reply to request {} at frame {} that the battle "
                                               "had not asked for: {}",
                                               event.what, event.frame, Standing()));
                }
            }
            engine.Step();
            if (downFrame == 0 && PlaneDown()) downFrame = std::max<int64_t>(battleFrame, 1);
            const std::string differs = choices.Differs(battleFrame);
            if (!differs.empty()) {
                return Refused(Verdict::UNFOLLOWABLE, differs + ": " + Standing());
            }
        } else {
            if (frame > kMostFramesToBattle && !BattleRecorder::Current().frames) {
                return Refused(Verdict::FAILED, "the battle never began");
            }
            // A battle that two reports settle sends the second after its record has ended.
            if (BattleRecorder::Current().frames) {
                server.StopHolding();
                link_feed::End();
            }
            engine.Step();
        }
        SettleWorkers();
        server.Poll();
    }
}

Judge::WireMessage WithoutRecord(Judge::WireMessage report) {
    const google::protobuf::Descriptor* type = QN::Core::ProtosMgr::Handler2ReqTypeByEnum(report.type());
    if (!type) return report;
    const std::unique_ptr<google::protobuf::Message> message = QN::Core::ProtosMgr::Create(*type);
    const google::protobuf::FieldDescriptor* field = type->FindFieldByName(kRecordField);
    if (!message || !field || !message->ParseFromString(report.body())) return report;
    message->GetReflection()->ClearField(message.get(), field);
    report.set_body(message->SerializeAsString());
    return report;
}

/// The bytes of every file below a folder, by its path.
using Files = std::map<std::filesystem::path, std::string>;

Files FilesIn(const std::filesystem::path& folder) {
    Files files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::optional<std::string> bytes = ReadFile(entry.path());
        if (!bytes) throw std::runtime_error("the judge cannot read back its own files");
        files[entry.path()] = std::move(*bytes);
    }
    return files;
}

/// Puts the folder back as it was, for the next flight: what a flight wrote is gone with it.
void Restore(const std::filesystem::path& folder, const Files& files) {
    for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
    for (const auto& [path, bytes] : files) WriteFileAtomically(path, bytes);
}

/// The threads of this process: a fork takes only the one that calls it, so none other may be running then.
size_t ThreadCount() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) ++count;
    return count;
}

/// The threads that the runtime keeps of its own, which its fork takes care of: the thread sanitizer's.
constexpr size_t kRuntimeThreads =
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
    1;
#else
    0;
#endif
#else
    0;
#endif

/// Threads that the loading started end soon after their work: a helper's last steps outlive what it held.
void AwaitOneThread() {
    constexpr auto kPatience = std::chrono::seconds(2);
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (ThreadCount() > 1 + kRuntimeThreads) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the game's loading left a thread running, which no flight could take along");
        }
        std::this_thread::sleep_for(kWorkerPoll);
    }
}

/// Writes all of the bytes, or gives false.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(descriptor, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<size_t>(wrote));
    }
    return true;
}

std::string ReadAll(int descriptor) {
    std::string bytes;
    std::array<char, 1 << 16> chunk{};
    for (;;) {
        const ssize_t read = ::read(descriptor, chunk.data(), chunk.size());
        if (read < 0 && errno == EINTR) continue;
        if (read <= 0) return bytes;
        bytes.append(chunk.data(), static_cast<size_t>(read));
    }
}

/// How the flight's process ended, when it gave no verdict.
std::string Ending(int status) {
    if (WIFSIGNALED(status)) return fmt::format("the flight's process was ended by signal {}", WTERMSIG(status));
    return fmt::format("the flight's process ended with {} and no verdict", WEXITSTATUS(status));
}

}  // namespace

/// What every battle's opening readies for a process, readied once in the loaded game, which each flight's process
/// then shares: the messages' reflection, the templates of the battle's own prototypes (what is loaded stays cached,
/// as in a game that has flown before), and the spare block of the objects' memory, touched ahead (2 MiB that each
/// flight would otherwise fill with zeros while its stage opens, whether or not it needs them).
void ReadyForEveryFlight() {
    QN::Core::ProtosMgr::PrepareAll();
    if (const auto prototypes = GameProtoObjectsManager::GetInstance()) prototypes->LoadProtoObjectByGroup("Battle");
    ObjectHeap::ReadySpareBlock();
}

struct Flights::Loaded {
    FlightFolder folder;
    /// The clock's time when the game was loaded, from which each flight moves it to its battle's entry.
    int64_t loadedAt = 0;
    std::shared_ptr<VirtualClock> clock;
    std::unique_ptr<Engine> engine;
    Files files;

    explicit Loaded(const SetUp& setUp)
        : loadedAt(
              std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                  .count()),
          clock(std::make_shared<VirtualClock>(loadedAt)) {
        engine = std::make_unique<Engine>(EngineOptions{.assetFolders = setUp.assetFolders,
                                                        .dataFolder = folder.Path(),
                                                        .clock = clock,
                                                        .timeZone = "UTC",
                                                        .drawn = false,
                                                        .heard = false});
        Launch(*engine, {.firstScene = std::string(SceneTransitions::kMenuScene)});
        const auto tablesLoaded = std::make_shared<bool>(false);
        GameManager::GetInstance()->StartRoutine(LoadTables(tablesLoaded), "LoadTables");
        for (int64_t frame = 0; !*tablesLoaded; ++frame) {
            if (frame > kMostFramesToBattle) throw std::runtime_error("the game's tables never loaded");
            engine->Step();
            SettleWorkers();
        }
        CaseServer::Prepare();
        ReadyForEveryFlight();
        FileWriter::FinishRunning();
        AwaitOneThread();
        files = FilesIn(folder.Path());
    }

    /// In the forked process: the game as the battle's entry found it, and its flight.
    Verdict FlyHere(const Judge::BattleCase& battle, const Record& record) {
        const int64_t now =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        const int64_t entered = battle.entrymillis() != 0 ? battle.entrymillis() : now - battle.millissinceentry();
        clock->Advance(std::chrono::milliseconds(entered - loadedAt));
        Random::Reseed(battle.seed());
        return FlyRecord(*engine, battle, record);
    }
};

Flights::Flights(SetUp setUp) {
    try {
        mLoaded_ = std::make_unique<Loaded>(setUp);
    } catch (const std::exception& failure) {
        mLoadFailure_ = failure.what();
    }
}

Flights::~Flights() = default;

Verdict Flights::Fly(const Judge::BattleCase& battle) {
    if (battle.record().empty()) return Refused(Verdict::NO_RECORD, "the report carried no record");
    std::string why;
    const std::optional<Record> record = battle_record::Decode(battle.record(), &why);
    if (!record) return Refused(Verdict::UNFOLLOWABLE, why);
    // Whole milliseconds of the server's clock against the record's 60 Hz frames.
    if (record->frames * 1000 > battle.millissinceentry() * 60) {
        return Refused(Verdict::TOO_LONG, "the record flew longer than the time since its entry");
    }
    if (!RelayedAsRecorded(battle, *record)) {
        return Refused(Verdict::UNFOLLOWABLE, "the record took from outside what the server did not relay");
    }
    if (!mLoaded_) return Refused(Verdict::FAILED, mLoadFailure_);

    std::array<int, 2> link{-1, -1};
    if (::pipe2(link.data(), O_CLOEXEC) != 0) return Refused(Verdict::FAILED, "the judge cannot make a pipe");
    // What is buffered now would be written twice, once by each process.
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(link[0]);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(1);
        Verdict verdict;
        try {
            verdict = mLoaded_->FlyHere(battle, *record);
        } catch (const std::exception& failure) {
            verdict = Refused(Verdict::FAILED, failure.what());
        }
        const bool sent = WriteAll(link[1], verdict.SerializeAsString());
        std::fflush(nullptr);
        // The flight's game goes with its process, which the loaded game's own ending would only slow.
        ::_exit(sent ? 0 : 1);
    }
    ::close(link[1]);
    if (child < 0) {
        ::close(link[0]);
        return Refused(Verdict::FAILED, "the judge cannot start a flight's process");
    }
    const std::string bytes = ReadAll(link[0]);
    ::close(link[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    Restore(mLoaded_->folder.Path(), mLoaded_->files);
    Verdict verdict;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !verdict.ParseFromString(bytes)) {
        return Refused(Verdict::FAILED, Ending(status));
    }
    return verdict;
}

}  // namespace case_flight
