#include "game/record/BattleRecorder.h"

#include <algorithm>

#include "data/Tables.h"
#include "engine/animation/tween/TweenSystem.h"
#include "engine/core/runtime/Random.h"
#include "engine/core/runtime/System.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/InputState.h"
#include "framework/Prelude.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/BonusDrops.h"
#include "game/flow/modes/HalfProgress.h"
#include "game/session/SceneTransitions.h"
#include "game/session/TutorialFlags.h"
#include "net/PlaneTcpMgr.h"
#include "net/tcp/NetMessageMgr.h"
#include "tables/StageSkill.h"

using battle_record::Choice;
using battle_record::Kept;
using battle_record::Kind;
using battle_record::kMouseFinger;
using battle_record::Link;
using battle_record::Record;
using RecordEvent = battle_record::Event;

namespace {

/// What a start from the middle of the furthest stage goes on with, as a record kept it.
struct Halfway {
    int level = 0;
    int exp = 0;
    int master = 0;
    std::vector<int> skills;
};

struct State {
    std::optional<uint64_t> nextSeed;
    std::optional<double> nextClock;
    std::optional<Halfway> nextHalfway;
    std::optional<uint64_t> seed;
    bool recording = false;
    /// The frame before the record's first.
    int64_t startFrame = 0;
    Record record;
    std::string closed;
    /// The sources of the fingers that went down, by their number in the record, from 1.
    std::vector<int64_t> fingers;
    /// The link's state as the record gave it last.
    int32_t link = 0;
};

PerRun<State> gState;

/// A record's midway build, as the device's own would stand: only stage skills that exist are given back, and no more
/// of them than there are, which is more than any battle takes by its middle.
void TakeHalfway(HalfProgress& half, const Halfway& halfway) {
    half.mChapterHalfPlayerLevel = halfway.level;
    half.mChapterHalfPlayerExp = halfway.exp;
    half.mChapterHalfMasterOption = halfway.master;
    std::vector<int>& held = half.mCahpterHalfGettedStageSkillIndexList_;
    held.clear();
    const int skills = RowCount(tables::StageSkill::kTable);
    for (const int skill : halfway.skills) {
        if (std::ssize(held) >= skills) break;
        if (skill >= 0 && skill < skills) held.push_back(skill);
    }
}

/// Tells the shakes' stream from the battle's own, which starts from the same seed.
constexpr uint64_t kShakeSalt = 0x5348414b45ull;

int64_t Now() {
    return Time::FrameCount() - gState->startFrame - 1;
}

int32_t FingerOf(int64_t source) {
    if (source == InputState::kMouseSource) return kMouseFinger;
    std::vector<int64_t>& fingers = gState->fingers;
    for (size_t i = 0; i < fingers.size(); ++i) {
        if (fingers[i] == source) return static_cast<int32_t>(i + 1);
    }
    fingers.push_back(source);
    return static_cast<int32_t>(fingers.size());
}

void Add(RecordEvent event) {
    if (!gState->recording) return;
    // What comes in the frame in which the scene was made, after it was, lands in the record's first.
    event.frame = std::max<int64_t>(Now(), 0);
    gState->record.events.push_back(std::move(event));
}

/// Each report as the battle takes it, its position to the bit.
void Take(const InputState::Report& report) {
    using Report = InputState::Report;
    if (!gState->recording) return;
    // A battle left without its report, as one quit, records nothing of the menus that follow.
    if (Scenes::CurrentName() != SceneTransitions::kBattleScene) {
        gState->recording = false;
        return;
    }
    switch (report.kind) {
        case Report::Kind::eDown:
        case Report::Kind::eMove:
        case Report::Kind::eUp: {
            const int32_t x = battle_record::BitsOf(report.position.x);
            const int32_t y = battle_record::BitsOf(report.position.y);
            const auto kind = report.kind == Report::Kind::eDown   ? Kind::eDown
                              : report.kind == Report::Kind::eMove ? Kind::eMove
                                                                   : Kind::eUp;
            const int32_t finger = FingerOf(report.source);
            // More fingers than a record names are the battle's to ignore.
            if (finger > battle_record::kMostFingers) return;
            Add({.kind = kind, .what = finger, .x = x, .y = y});
            break;
        }
        case Report::Kind::eCancel:
            Add({.kind = Kind::eCancel});
            break;
        case Report::Kind::eKeyDown:
            Add({.kind = Kind::eKeyDown, .what = static_cast<int32_t>(report.key)});
            break;
        case Report::Kind::eKeyUp:
            Add({.kind = Kind::eKeyUp, .what = static_cast<int32_t>(report.key)});
            break;
        default:
            // The wheel, the mouse leaving and typing move nothing in a battle.
            break;
    }
}

int32_t LinkBits(const PlaneTcpMgr::LinkState& link) {
    return (link.connected ? battle_record::kLinkConnected : 0) |
           (link.connecting ? battle_record::kLinkConnecting : 0) |
           (link.handshaken ? battle_record::kLinkHandshaken : 0);
}

/// A lost link pauses the battle, opens the window that asks to connect again and holds back the battle's requests:
/// what the game saw of it, and each time it acted on what the link did, shape the battle as the player's taps do.
void ListenToLink(PlaneTcpMgr& tcp) {
    gState->link = LinkBits(tcp.SeenLink());
    gState->record.events.push_back(
        {.kind = Kind::eLink, .what = static_cast<int32_t>(Link::eState), .x = gState->link});
    tcp.onLinkSeen = [](const PlaneTcpMgr::LinkState& seen) {
        const int32_t bits = LinkBits(seen);
        if (!gState->recording || bits == gState->link) return;
        gState->link = bits;
        Add({.kind = Kind::eLink, .what = static_cast<int32_t>(Link::eState), .x = bits});
    };
    tcp.onLinkEvent = [](PlaneTcpMgr::LinkEvent event) {
        const Link link = event == PlaneTcpMgr::LinkEvent::eConnectFailed ? Link::eConnectFailed
                          : event == PlaneTcpMgr::LinkEvent::eDropped     ? Link::eDropped
                                                                          : Link::eHeartbeatLost;
        Add({.kind = Kind::eLink, .what = static_cast<int32_t>(link)});
    };
}

}  // namespace

void BattleRecorder::GiveSeed(uint64_t seed) {
    gState->nextSeed = seed;
}

void BattleRecorder::Begin() {
    State& state = gState;
    const std::optional<uint64_t> seed = std::exchange(state.nextSeed, std::nullopt);
    if (const std::optional<double> clock = std::exchange(state.nextClock, std::nullopt)) Time::ContinueFrom(*clock);
    const std::optional<Halfway> halfway = std::exchange(state.nextHalfway, std::nullopt);
    state = State{.seed = seed, .recording = true, .startFrame = Time::FrameCount()};
    if (seed) {
        Random::Reseed(*seed);
        // The camera's shakes draw from the tweens' own stream, and the finger's point in the world is seen through the
        // shaken camera: that stream starts from the seed too, or the plane would go where earlier shakes left it.
        Use<TweenSystem>().random = RandomSource(*seed ^ kShakeSalt);
    }
    Use<InputState>().onTake = &Take;
    // Only the replies to what the battle asked: one to a request of the menu before it lands in the battle too.
    QN::Core::NetMessageMgr::I().onResponse = [before = QN::Core::NetMessageMgr::I().LastSent()](uint32_t handler,
                                                                                                 uint64_t message) {
        if (message > before) Add({.kind = Kind::eReply, .what = static_cast<int32_t>(handler)});
    };
    // What shapes the battle that only this device kept, at the record's first frame.
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const auto keep = [&](Kept kept, int32_t value) {
        state.record.events.push_back({.kind = Kind::eKept, .what = static_cast<int32_t>(kept), .x = value});
    };
    keep(Kept::eFailures, battle.mPassStageFailTimes_);
    keep(Kept::eEased, battle.mIsPayChangeDifficulty_ ? 1 : 0);
    keep(Kept::eFirstBoxDropped, Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_ ? 1 : 0);
    keep(Kept::eBoxLessonSeen, Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ ? 1 : 0);
    if (battle.mStageHalfStartTag) {
        HalfProgress& half = Manager<HalfProgress>();
        if (halfway) TakeHalfway(half, *halfway);
        keep(Kept::eHalfwayLevel, half.mChapterHalfPlayerLevel);
        keep(Kept::eHalfwayExp, half.mChapterHalfPlayerExp);
        keep(Kept::eHalfwayMaster, half.mChapterHalfMasterOption);
        for (const int skill : half.mCahpterHalfGettedStageSkillIndexList_) keep(Kept::eHalfwaySkill, skill);
    }
    const auto [low, high] = battle_record::ClockHalves(Time::Now());
    keep(Kept::eClockLow, low);
    keep(Kept::eClockHigh, high);
    if (const auto tcp = PlaneTcpMgr::GetInstance()) ListenToLink(*tcp);
}

void BattleRecorder::GiveClock(double now) {
    gState->nextClock = now;
}

void BattleRecorder::GiveHalfway(const Record& record) {
    std::optional<Halfway> halfway;
    for (const RecordEvent& event : record.events) {
        if (event.frame != 0) break;
        if (event.kind != Kind::eKept) continue;
        switch (static_cast<Kept>(event.what)) {
            case Kept::eHalfwayLevel:
                halfway.emplace().level = event.x;
                break;
            case Kept::eHalfwayExp:
                if (halfway) halfway->exp = event.x;
                break;
            case Kept::eHalfwayMaster:
                if (halfway) halfway->master = event.x;
                break;
            case Kept::eHalfwaySkill:
                if (halfway) halfway->skills.push_back(event.x);
                break;
            default:
                break;
        }
    }
    gState->nextHalfway = std::move(halfway);
}

void BattleRecorder::Keep(Kept kept, int32_t value) {
    CurrentBattle& battle = Manager<CurrentBattle>();
    switch (kept) {
        case Kept::eFailures:
            battle.mPassStageFailTimes_ = value;
            break;
        case Kept::eEased:
            battle.mIsPayChangeDifficulty_ = value != 0;
            break;
        case Kept::eFirstBoxDropped:
            Manager<BonusDrops>().mIsDroppedFirstTimeLimitBox_ = value != 0;
            break;
        case Kept::eBoxLessonSeen:
            Manager<TutorialFlags>().mTimeLimitBoxTipsTag_ = value != 0;
            break;
        case Kept::eClockLow:
        case Kept::eClockHigh:
        case Kept::eHalfwayLevel:
        case Kept::eHalfwayExp:
        case Kept::eHalfwayMaster:
        case Kept::eHalfwaySkill:
            // Taken as the scene was made (GiveClock, GiveHalfway), before the first frame could count from the clock
            // and the battle's start read the midway build.
            break;
    }
}

bool BattleRecorder::IsRecording() {
    return gState->recording;
}

int64_t BattleRecorder::NextFrame() {
    return Time::FrameCount() - gState->startFrame;
}

void BattleRecorder::NoteChoice(Choice choice, int32_t value) {
    Add({.kind = Kind::eChoice, .what = static_cast<int32_t>(choice), .x = value});
}

void BattleRecorder::NoteOutside(std::string bytes) {
    if (bytes.size() > battle_record::kMostOutsideBytes) bytes.resize(battle_record::kMostOutsideBytes);
    Add({.kind = Kind::eOutside, .bytes = std::move(bytes)});
}

void BattleRecorder::NoteFocus(bool focused) {
    Add({.kind = Kind::eFocus, .what = focused ? 1 : 0});
}

std::string BattleRecorder::Close() {
    State& state = gState;
    if (state.recording) {
        state.recording = false;
        state.record.frames = Now() + 1;
        state.closed = battle_record::Encode(state.record);
    }
    return state.closed;
}

const Record& BattleRecorder::Current() {
    return gState->record;
}

std::optional<uint64_t> BattleRecorder::Seed() {
    return gState->seed;
}

std::optional<uint64_t> BattleRecorder::NextSeed() {
    return gState->nextSeed;
}
