#include "support/player/Journey.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "chat/VTChatManager.h"
#include "chat/VantorChatService.h"
#include "chat/sdk/VelkMqttClient.h"
#include "engine/core/scene/Scenes.h"
#include "engine/input/InputFeed.h"
#include "engine/text/Label.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "support/player/RealWindow.h"
#include "ui/battle/endless/UI_Endless_SelectSkill.h"

namespace {

constexpr int64_t kFinger = 0;
/// Long enough for a window's opening animation to bring a button into reach.
constexpr double kReachSeconds = 1;
/// Windows that open over the menu by themselves, such as the adverts of the events that run and a new player's first
/// week, and that a player closes to go on with what they were doing.
/// What the menu pops up by itself over a target, and the button that a player taps to put it away.
struct Interruption {
    std::string_view window;
    std::string_view close;
};
constexpr Interruption kInterruptions[] = {{"UI_Adv_Activity", "Btn_Close"},
                                           {"UI_Novice7Days", "Btn_Close"},
                                           {"UI_Holiday_Christmas", "Btn_Close_Redeem"},
                                           {"UI_Holiday_ChineseNewYear", "Btn_Close_Redeem"},
                                           {"UI_Holiday_FirstBirthday", "Btn_Close_FirstBirthday"},
                                           {"UI_OfferGift_SpecialGift_Comet_Old", "Btn_Close"},
                                           {"UI_OfferGift_SpecialGift_Comet_New2022", "Btn_Close"},
                                           {"UI_OfferGift_SpecialGift_Comet_New", "Btn_Close"},
                                           {"UI_OfferGift_SpecialGift_Comet", "Btn_Close"},
                                           {"UI_OfferGift_FlashSale", "Btn_Close"},
                                           {"UI_OfferGift_StageGift", "Btn_Close"},
                                           {"UI_OfferGift_YouNeed", "Btn_Close"},
                                           {"UI_OfferGift_RemotePack", "Btn_Close"},
                                           {"UI_OfferGift_BoostPack", "Btn_Close"},
                                           {"UI_OfferGift_LevelPack", "Btn_Close"},
                                           {"UI_OfferGift_LoginPack", "Btn_Close"},
                                           {"UI_Home_Unlock", "Btn_Confirm"}};
constexpr int kMostInterruptions = 6;
/// The network error window, the button with which a player asks it to try again, and how often a wait lets it. The
/// button is looked for only while the window is open: a look through the whole scene at each frame of a wait costs
/// a tenth of the game's own frame.
constexpr std::string_view kNetworkError = "UI_Tips_Network_Error";
constexpr std::string_view kNetworkErrorRetry = "UI_Tips_Network_Error/Btn_Confirm";
constexpr int kMostNetworkErrorAnswers = 4;
/// The sign that the game waits for its server, and how much longer than a wait's own time a persevering player
/// watches it: the game gives a request up after 20 s and then takes up to half a minute to link again.
constexpr std::string_view kConnectingSign = "UI_Tips_Network_Connect";
constexpr double kMostConnectingSeconds = 60;
/// How often a persevering player taps a control again whose tap brought nothing.
constexpr int kMostTapsAgain = 2;
/// Where the scripted player taps and slides to follow a lesson, and how long it lets each one run.
constexpr Vec2 kLessonPoint{360.f, 400.f};
constexpr double kLessonDragSeconds = 0.8;
constexpr double kLessonCheckSeconds = 0.4;

template <class Visit>
void VisitActive(Node& node, Visit& visit, int depth = 0) {
    if (!node.IsActive()) return;
    visit(node, depth);
    for (Node* child = node.FirstChild(); child; child = child->NextSibling()) VisitActive(*child, visit, depth + 1);
}

/// The window that the menu opened by itself over the player's and whose close button a player can reach, other than
/// the one that the player works in; none if nothing is in the way.
Interruption InTheWay(const Journey& game, std::string_view within = {}) {
    Interruption inTheWay;
    for (const Interruption& popped : kInterruptions) {
        if (within.starts_with(popped.window) || !game.IsOpen(popped.window)) continue;
        const std::vector<Handle<Node>> close = Journey::FindAll(fmt::format("{}/{}", popped.window, popped.close));
        if (!close.empty() && Pointers::FindReachablePoint(*close.front())) inTheWay = popped;
    }
    return inTheWay;
}

/// A player who picks a battle has had the lessons that open one, unless the choice says otherwise.
void SetBattleLessonsLearned(bool learned) {
    TutorialFlags& lessons = Manager<TutorialFlags>();
    lessons.mBattleTutorialMoveTag_ = learned;
    lessons.mStage3TeachTag_ = learned;
    lessons.mPilotSkillModeSelectedTag_ = learned;
    lessons.mPilotSkillTeachTag_ = learned;
}

}  // namespace

Journey::Journey(std::function<void()> chooseBattle, uint64_t seed) : TestEngine(seed) {
    Begin({.chooseBattle = std::move(chooseBattle)});
    const auto started = [] { return Manager<SavedBattle>().mBattleDataInitTag_; };
    if (!RunUntil(started, kPatience)) Fail("the battle did not start");
}

Journey Journey::InBattle(Stage stage, uint64_t seed) {
    const auto choose = [stage] {
        Running<PlayerProgress>().mAchieveStage_ = stage.reached;
        Manager<CurrentBattle>().SetCurrentStageIndex(stage.index);
    };
    return InBattle(choose, seed);
}

Journey Journey::InBattle(Activity activity, uint64_t seed) {
    return InBattle([activity] { Manager<CurrentBattle>().SetCurrentActivityModeType(activity.row, true); }, seed);
}

Journey Journey::InBattle(FirstBattle, uint64_t seed) {
    const auto choose = [] {
        SetBattleLessonsLearned(false);
        CurrentBattle& battle = Manager<CurrentBattle>();
        battle.SetCurrentFirstPlayModeIndex(0);
        battle.mFirstPlayTag_ = true;
        battle.mGameModeType_ = GameModeType::eFirstPlayMode;
    };
    return InBattle(choose, seed);
}

void Journey::WaitForWave(int index, double limitSeconds) {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    const auto isFought = [&] {
        return battle.FightStatus == PlayerFightStatus::eFighting && battle.GetCurrentWaveIndex() >= index;
    };
    for (double waited = 0.; !isFought(); waited += kLessonCheckSeconds) {
        if (waited >= limitSeconds) Fail(fmt::format("wave {} did not come", index));
        if (!FollowLesson() && RunUntil(isFought, kLessonCheckSeconds)) return;
    }
}

bool Journey::FollowLesson() {
    if (TakeStartingCard()) return true;
    if (IsOpen("UI_Tutorial_Control")) {
        Drag(kLessonPoint, kLessonPoint + Vec2(120.f, 0.f), kLessonDragSeconds);
        return true;
    }
    if (IsOpen("UI_Dialog")) {
        TapAt(kLessonPoint);
        // Taps in quick succession would skip lines.
        RunSeconds(kLessonCheckSeconds);
        return true;
    }
    return false;
}

bool Journey::TakeStartingCard() {
    const auto choice = UI_Manager::Find<UI_Endless_SelectSkill>();
    if (!choice) return false;
    // A card on its way into its slot cannot be taken back, so a tap on a chosen one would do nothing; only the
    // free ones are tapped, one a look.
    if (static_cast<int>(choice->Chosen().size()) < static_cast<int>(choice->Slots().size())) {
        for (const auto& cell : choice->Cells()) {
            if (!cell || cell->IsSelected || !cell->GetNode().IsActive()) continue;
            if (const std::optional<Vec2> point = Pointers::FindReachablePoint(cell->SrcType->GetNode())) {
                TapAt(*point);
                break;
            }
        }
    }
    RunSeconds(kLessonCheckSeconds);
    return true;
}

void Journey::Begin(LaunchOptions options) {
    if (options.chooseBattle) {
        options.chooseBattle = [choose = std::move(options.chooseBattle)] {
            SetBattleLessonsLearned(true);
            choose();
        };
    }
    mLaunchOptions_ = std::move(options);
    // A finger that was down when the game went is lifted before it starts again; a window's mouse would stay held.
    if (const std::optional<Vec2> finger = std::exchange(mFinger_, std::nullopt); finger && mWindow_) {
        mWindow_->Release(*finger);
    }
    Launch(**this, mLaunchOptions_);
    if (mWindow_) mWindow_->Attach();
    for (const std::function<void()>& work : mAfterLaunch_) work();
    Step();
}

void Journey::Relaunch() {
    Restart();
    Begin(mLaunchOptions_);
}

void Journey::RelaunchAfterKill() {
    Kill();
    Begin(mLaunchOptions_);
}

void Journey::RelaunchAfterKill(
    const std::function<void(std::map<std::filesystem::path, std::string>&)>& leaveInstead) {
    Kill(leaveInstead);
    Begin(mLaunchOptions_);
}

void Journey::PlayIn(RealWindow& window) {
    mWindow_ = &window;
    window.Attach();
    AfterEachFrame([&window] { window.AfterFrame(); });
}

bool Journey::IsOpen(std::string_view window) const {
    return UI_Manager::GetInstance()->IsWindowExist(window);
}

std::vector<std::string> Journey::OpenWindows() const {
    std::vector<std::string> names;
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    const auto note = [&](Node& node, int) {
        const Handle<Node> layer = node.Parent();
        if (layer && manager->GetWindow(node.Name(), layer->Name())) names.push_back(node.Name());
    };
    for (const Handle<Node>& top : Scenes::Tops()) VisitActive(*top, note);
    return names;
}

bool Journey::IsInterruption(std::string_view window) {
    return std::ranges::any_of(kInterruptions, [window](const Interruption& each) { return each.window == window; });
}

void Journey::CloseInterruptions(double quietSeconds, double limitSeconds) {
    const double end = Time::RealNow() + limitSeconds;
    for (;;) {
        Interruption open;
        const auto interrupted = [&] {
            open = InTheWay(*this);
            return !open.window.empty();
        };
        if (!RunUntil(interrupted, quietSeconds)) return;
        if (Time::RealNow() >= end) Fail(fmt::format("{} came again and again", open.window));
        Tap(fmt::format("{}/{}", open.window, open.close));
        WaitUntilGone(open.window);
    }
}

bool Journey::RunUntil(const std::function<bool()>& condition, double limitSeconds) {
    if (!mPersevere_) return TestEngine::RunUntil(condition, limitSeconds);
    bool met = false;
    for (int answers = 0;; ++answers) {
        std::optional<Vec2> retry;
        const auto metOrAsked = [&] {
            met = condition();
            if (met || answers >= kMostNetworkErrorAnswers || !IsOpen(kNetworkError)) return met;
            const std::vector<Handle<Node>> buttons = FindAll(kNetworkErrorRetry);
            if (!buttons.empty()) retry = Pointers::FindReachablePoint(*buttons.front());
            return retry.has_value();
        };
        if (!RunWhileConnecting(metOrAsked, limitSeconds) || met) return met;
        // A finger that steers a plane is lifted to tap the button.
        if (IsFingerDown()) LiftFinger();
        TapAt(*retry);
    }
}

bool Journey::RunUntilAnswered(const std::function<bool()>& condition, double limitSeconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        Step();
        // However fast the frames go, the other thread has its moment.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool Journey::ChatRoomStands() {
    const auto client = VelkChat::VelkMqttClient::GetInstance();
    return client && VantorChatService::IsConnect() && *VTChatManager::mHasJoinRoom_ &&
           !VTChatManager::mTestTopic_->empty() && client->IsSubscribed(*VTChatManager::mTestTopic_);
}

bool Journey::RunWhileConnecting(const std::function<bool()>& condition, double limitSeconds) {
    double deadline = Time::RealNow() + limitSeconds;
    const double latest = deadline + kMostConnectingSeconds;
    while (!condition()) {
        // The time that the game shows its sign of waiting for the server is not the player's to count.
        if (IsOpen(kConnectingSign)) deadline = std::min(latest, deadline + 1. / Time::kFramesPerSecond);
        if (Time::RealNow() >= deadline) return false;
        Step();
    }
    return true;
}

bool Journey::AnswerNetworkError() {
    if (!mPersevere_ || !IsOpen(kNetworkError)) return false;
    const std::vector<Handle<Node>> buttons = FindAll(kNetworkErrorRetry);
    const std::optional<Vec2> retry = buttons.empty() ? std::nullopt : Pointers::FindReachablePoint(*buttons.front());
    if (!retry) return false;
    // A finger that steers a plane is lifted to tap the button.
    if (IsFingerDown()) LiftFinger();
    TapAt(*retry);
    return true;
}

bool Journey::RunUntilTapBrings(const std::function<bool()>& condition, double limitSeconds) {
    for (int again = 0;; ++again) {
        if (RunUntil(condition, limitSeconds)) return true;
        if (again >= kMostTapsAgain || !TapAgain()) return false;
    }
}

bool Journey::TapAgain() {
    if (!mPersevere_ || !mLastTap_ || mLastTap_->gesture != mGestures_) return false;
    if (mLastTap_->back) {
        PressBack();
        mLastTap_ = LastTap{.gesture = mGestures_, .back = true};
        return true;
    }
    std::optional<Vec2> point;
    for (const Handle<Node>& node : mLastTap_->find()) {
        if (!point && node) point = Pointers::FindReachablePoint(*node);
    }
    if (!point) return false;
    TapAt(*point);
    mLastTap_->gesture = mGestures_;
    return true;
}

void Journey::WaitFor(std::string_view name, double limitSeconds) {
    if (!RunUntilTapBrings([&] { return !FindAll(name).empty(); }, limitSeconds)) {
        Fail(fmt::format("{} did not appear", name));
    }
}

void Journey::WaitUntilGone(std::string_view name, double limitSeconds) {
    if (!RunUntilTapBrings([&] { return FindAll(name).empty(); }, limitSeconds))
        Fail(fmt::format("{} did not go", name));
}

void Journey::Tap(std::string_view name) {
    TapAt(Reach(name));
    mLastTap_ = {[name = std::string(name)] { return FindAll(name); }, mGestures_};
}

void Journey::Drag(Vec2 from, Vec2 to, double seconds) {
    PutFinger(from);
    const int frames = std::max(RoundToInt(seconds * Time::kFramesPerSecond), from == to ? 0 : 1);
    for (int frame = 1; frame <= frames; ++frame) PutFinger(Lerp(from, to, static_cast<float>(frame) / frames));
    LiftFinger();
}

void Journey::Drag(std::string_view name, Vec2 by, double seconds) {
    const Vec2 from = Reach(name);
    Drag(from, from + by, seconds);
}

void Journey::PutFinger(Vec2 screenPoint) {
    if (!mFinger_) ++mGestures_;
    if (mWindow_) {
        mFinger_ ? mWindow_->Move(screenPoint) : mWindow_->Press(screenPoint);
    } else {
        (mFinger_ ? InputFeed::TouchMove : InputFeed::TouchDown)(kFinger, screenPoint);
    }
    mFinger_ = screenPoint;
    Step();
}

void Journey::LiftFinger() {
    if (const std::optional<Vec2> finger = std::exchange(mFinger_, std::nullopt)) {
        mWindow_ ? mWindow_->Release(*finger) : InputFeed::TouchUp(kFinger, *finger);
    }
    Step();
}

void Journey::Type(std::string text) {
    ++mGestures_;
    mWindow_ ? mWindow_->Type(text) : InputFeed::Type(std::move(text));
    Step();
}

void Journey::PressBack() {
    ++mGestures_;
    mLastTap_ = LastTap{.gesture = mGestures_, .back = true};
    constexpr std::string_view kBackKey = "Escape";
    mWindow_ ? mWindow_->KeyDown(kBackKey) : InputFeed::KeyDown(Key::eBack);
    Step();
    mWindow_ ? mWindow_->KeyUp(kBackKey) : InputFeed::KeyUp(Key::eBack);
    Step();
}

std::string Journey::Read(std::string_view name) const {
    const Label* label = nullptr;
    const auto look = [&](Node& node, int) { label = label ? label : node.FindComponent<Label>(); };
    VisitActive(*Require(name), look);
    if (!label) Fail(fmt::format("{} has no label", name));
    return label->GetText();
}

std::string Journey::Describe(std::string_view name) const {
    std::string lines;
    const auto describe = [&](Node& node, int depth) {
        const Label* label = node.FindComponent<Label>();
        lines += std::string(size_t{2} * depth, ' ') + node.Name() + (label ? " \"" + label->GetText() + "\"\n" : "\n");
    };
    VisitActive(*Require(name), describe);
    return lines;
}

std::vector<Handle<Node>> Journey::FindAll(std::string_view name) {
    std::vector<Handle<Node>> found = Scenes::Tops();
    for (const std::string& piece : Split(name, '/')) {
        const auto match = [&](Node& node, int) {
            if (node.Name() == piece) found.emplace_back(node);
        };
        for (const Handle<Node>& scope : std::exchange(found, {})) VisitActive(*scope, match);
    }
    return found;
}

void Journey::TapTwiceInOneFrame(std::string_view name) {
    TapTwiceInOneFrame(Require(name));
}

void Journey::TapTwiceInOneFrame(const Handle<Node>& node) {
    if (!node) Fail("the node to tap twice is gone");
    const auto button = node->GetComponent<Button>();
    if (!button) Fail(fmt::format("{} is no button", node->Name()));
    button->OnClick();
    button->OnClick();
    Step();
}

void Journey::ClaimTwiceInOneFrame(std::string_view name) {
    ClaimTwiceInOneFrame(Require(name));
}

void Journey::ClaimTwiceInOneFrame(const Handle<Node>& node) {
    TapTwiceInOneFrame(node);
    WaitFor("UI_GotItem");
    RunSeconds(1);
}

Handle<Node> Journey::Require(std::string_view name) const {
    const std::vector<Handle<Node>> found = FindAll(name);
    if (found.empty()) Fail(fmt::format("there is no {}", name));
    return found.front();
}

Vec2 Journey::Reach(std::string_view name) {
    return Reach([name] { return FindAll(name); }, name);
}

Vec2 Journey::Reach(const std::function<std::vector<Handle<Node>>()>& find, std::string_view within) {
    std::optional<Vec2> point;
    Interruption interruption;
    std::vector<Handle<Node>> found;
    const auto findPoint = [&] {
        found = find();
        for (const Handle<Node>& node : found) {
            if (!point && node) point = Pointers::FindReachablePoint(*node);
        }
        // An advert that comes in the way is closed, as a player would close it, and the target looked for again;
        // one that lies under another window is not in the way.
        if (!point) interruption = InTheWay(*this, within);
        return point.has_value() || !interruption.window.empty();
    };
    for (int closed = 0; closed <= kMostInterruptions; ++closed) {
        interruption = {};
        // A persevering player also waits out the sign of a request that takes its time.
        if (!RunUntil(findPoint, mPersevere_ ? kPatience : kReachSeconds)) break;
        if (point) return *point;
        Tap(fmt::format("{}/{}", interruption.window, interruption.close));
        WaitUntilGone(interruption.window);
    }
    if (found.empty() || !found.front()) Fail(fmt::format("there is no {}", within));
    Fail(found.front()->Path() + " is covered, off the screen or takes no touch");
}

void Journey::Tap(const Handle<Node>& node) {
    const std::string path = node ? node->Path() : std::string("a node that is gone");
    const auto find = [node] { return node && node->IsActive() ? std::vector{node} : std::vector<Handle<Node>>{}; };
    TapAt(Reach(find, path));
    mLastTap_ = {find, mGestures_};
}

void Journey::Fail(const std::string& reason) const {
    throw JourneyError(
        fmt::format("{} (scene {}, open windows: {})", reason, Scenes::CurrentName(), Join(OpenWindows(), ", ")));
}
