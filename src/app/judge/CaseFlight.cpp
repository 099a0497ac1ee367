#include "app/judge/CaseFlight.h"

#include <chrono>
#include <span>
#include <thread>

#include "app/Launch.h"
#include "app/judge/ActivityEntries.h"
#include "app/judge/CaseServer.h"
#include "engine/core/base/Clock.h"
#include "engine/core/base/Log.h"
#include "engine/core/runtime/Engine.h"
#include "engine/core/runtime/MainThread.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/InputFeed.h"
#include "engine/input/InputState.h"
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
#include "ui/modes/ModeEntry.h"

using battle_record::Choice;
using battle_record::Kind;
using battle_record::kMouseFinger;
using battle_record::Record;
using RecordEvent = battle_record::Event;

namespace case_flight {
namespace {

using Verdict = Judge::Verdict;

/// Frames that the login, the entry and the loading may take before the battle's scene: a minute of the game's time.
constexpr int64_t kMostFramesToBattle = 60 * 60;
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
        std::string name = (std::filesystem::temp_directory_path() / "contrail-judge-XXXXXX").string();
        if (!mkdtemp(name.data())) throw std::runtime_error("the judge cannot make a folder for a flight");
        mPath_ = name;
    }
    ~FlightFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(mPath_, ignored);
    }
    const std::filesystem::path& Path() const { return mPath_; }

private:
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
bool Enter(const Judge::WireMessage& entry, std::shared_ptr<Progress> progress) {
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
        default:
            return activity_entries::Enter(entry, then);
    }
}

/// The tables and the player as the splash leaves them, the login through the case's own replies, and the entry.
Routine LogInAndEnter(const Judge::BattleCase& battle, std::shared_ptr<Progress> progress) {
    co_await Manager<TableLoading>().LoadNewVersionEditorData();
    co_await Manager<TableLoading>().LoadEditorData();
    co_await Manager<TableLoading>().BeforeStartGame_LoadProtoTypeObject();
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
    if (!Enter(battle.entryrequest(), progress)) progress->failure = "the judge flies no battle of that entry";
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
/// which the battle did not offer then, or leaves out one that it made, cannot be followed.
std::string ChoicesDiffer(const Record& record, int64_t flownUpTo) {
    std::vector<RecordEvent> claimed;
    std::vector<RecordEvent> made;
    for (const RecordEvent& event : record.events) {
        if (IsChoice(event) && event.frame <= flownUpTo) claimed.push_back(event);
    }
    for (const RecordEvent& event : BattleRecorder::Current().events) {
        if (IsChoice(event)) made.push_back(event);
    }
    if (claimed == made) return {};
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

Verdict Flown(const Judge::WireMessage& report, int64_t frames) {
    Verdict verdict;
    verdict.set_outcome(Verdict::FLOWN);
    *verdict.mutable_report() = report;
    verdict.set_flownframes(frames);
    verdict.set_reachedend(ReachedEnd());
    verdict.set_boardscore(activity_entries::BoardScore());
    return verdict;
}

/// Clears the judge's own record from the report: the verdict says what the flight gave, not how.
Judge::WireMessage WithoutRecord(Judge::WireMessage report);
constexpr const char* kRecordField = "battleRecord";

void SettleWorkers() {
    while (BackgroundWork::AnyHeld()) std::this_thread::sleep_for(kWorkerPoll);
}

Verdict FlyRecord(const Judge::BattleCase& battle, const Record& record, const SetUp& setUp) {
    const FlightFolder folder;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    Engine engine({.assetFolders = setUp.assetFolders,
                   .dataFolder = folder.Path(),
                   .seed = battle.seed(),
                   .clock = std::make_shared<VirtualClock>(battle.entrymillis() != 0 ? battle.entrymillis()
                                                                                     : now - battle.millissinceentry()),
                   .timeZone = "UTC"});
    CaseServer server(battle);
    Launch(engine, {.firstScene = std::string(SceneTransitions::kMenuScene)});
    server.Install();
    if (const std::optional<double> clock = battle_record::ClockOf(record)) BattleRecorder::GiveClock(*clock);
    const auto progress = std::make_shared<Progress>();
    GameManager::GetInstance()->StartRoutine(LogInAndEnter(battle, progress), "LogInAndEnter");

    size_t next = 0;
    for (int64_t frame = 0;; ++frame) {
        if (!progress->failure.empty()) return Refused(Verdict::FAILED, progress->failure);
        if (!server.Strayed().empty()) return Refused(Verdict::UNFOLLOWABLE, server.Strayed());
        if (server.Report()) {
            const std::string differs = ChoicesDiffer(record, record.frames);
            if (!differs.empty()) return Refused(Verdict::UNFOLLOWABLE, differs);
            return Flown(WithoutRecord(*server.Report()), BattleRecorder::Current().frames);
        }
        if (BattleRecorder::IsRecording()) {
            const int64_t battleFrame = BattleRecorder::NextFrame();
            if (battleFrame >= record.frames + kFramesForReport) {
                return Refused(Verdict::UNFOLLOWABLE, "the battle did not end where its record did: " + Standing());
            }
            server.HoldReplies();
            for (; next < record.events.size() && record.events[next].frame == battleFrame; ++next) {
                const RecordEvent& event = record.events[next];
                if (event.kind != Kind::eReply) {
                    Feed(event);
                } else if (!server.Release(static_cast<uint32_t>(event.what))) {
                    return Refused(
                        Verdict::UNFOLLOWABLE,
                        fmt::format("the record takes a reply to request {} that the battle had not asked for",
                                    event.what));
                }
            }
            engine.Step();
            const std::string differs = ChoicesDiffer(record, battleFrame);
            if (!differs.empty()) {
                return Refused(Verdict::UNFOLLOWABLE, differs + ": " + Standing());
            }
        } else {
            if (frame > kMostFramesToBattle && !BattleRecorder::Current().frames) {
                return Refused(Verdict::FAILED, "the battle never began");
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

/// Each piece that the record says came from outside is the next that the server relayed, in its order.
bool RelayedAsRecorded(const Judge::BattleCase& battle, const Record& record) {
    int relayed = 0;
    for (const RecordEvent& event : record.events) {
        if (event.kind != Kind::eOutside) continue;
        if (relayed >= battle.outside_size() || battle.outside(relayed) != event.bytes) return false;
        ++relayed;
    }
    return true;
}

}  // namespace

Verdict Fly(const Judge::BattleCase& battle, const SetUp& setUp) {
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
    try {
        return FlyRecord(battle, *record, setUp);
    } catch (const std::exception& failure) {
        return Refused(Verdict::FAILED, failure.what());
    }
}

}  // namespace case_flight
