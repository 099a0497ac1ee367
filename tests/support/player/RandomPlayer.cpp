#include "support/player/RandomPlayer.h"

#include <algorithm>

#include "battle/enemies/Enemy.h"
#include "battle/field/homeland/HL_InitialData.h"
#include "battle/player/Player.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Strings.h"
#include "engine/core/runtime/Time.h"
#include "engine/core/scene/Scenes.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/Physics3D.h"
#include "engine/render/Camera.h"
#include "engine/text/Label.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Selectable.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Graphic.h"
#include "engine/ui/pointer/PointerRouter.h"
#include "engine/ui/pointer/Pointers.h"
#include "engine/ui/scroll/ScrollView.h"
#include "engine/ui/text/InputField.h"
#include "framework/helpers/TransformExtension.h"
#include "framework/tutorial/UI_TutorClick.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorLayer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/tutorial/steps/UI_TutorShowTips.h"
#include "framework/tutorial/steps/UI_TutorTouchUIObjet.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_Base.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/state/Wallet.h"
#include "game/sync/LostAnswers.h"
#include "net/PlaneTcpMgr.h"
#include "net/tcp/NetMessageMgr.h"
#include "ops/OperationFrame.h"
#include "support/client/LedgerCheck.h"
#include "ui/battle/UI_GameOver.h"
#include "ui/battle/rewards/UI_LevelUp_Reward.h"
#include "ui/menu/topbar/TopbarSAComponent.h"
#include "ui/menu/tutorial/GameTutorSteps.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

constexpr const char* kBattleScene = "Scene_Game";
constexpr const char* kMenuScene = "Scene_MainMenu";
constexpr const char* kBoxOpening = "UI_OpenTimeLimitBox";
/// The battle's own display, which alone is open while the plane is flown.
constexpr const char* kBattleHud = "UI_InGame";
/// While the plane is flown, a gesture steers it but once in this many.
constexpr int kOtherThanSteering = 6;
/// How far a thumb that steers takes the plane in one stroke, at most, along each side of the screen, in pixels.
constexpr int kThumbReach = 240;
/// For how many gestures in a row, and for how long, a screen whose windows stay the same may offer nothing that does
/// anything with a touch before the player is stuck there: a lesson's step settles and a window comes into place in a
/// second or two, a window that waits for its server shows its answer or its error well within the minute.
constexpr int kStuckGestures = 200;
constexpr int64_t kStuckFrames = int64_t{60} * Time::kFramesPerSecond;
/// How long after a tap a person looks for what it does: a window that answers at once, a request's answer from the
/// server, a panel that slides in. A tap that nothing follows within it did nothing that the player could see.
constexpr int64_t kAnswerFrames = 3 * Time::kFramesPerSecond;
/// For how many gestures in a row one window outside a battle may hold the top, with the same windows open and the
/// same gold and gems, before the player is held there for good. The longest stretches of honest play are the bare
/// menu's, where a player turns pages that open nothing, and a page whose locked entry the player keeps tapping, which
/// held the top for 1,305 gestures once: this stays well above them.
constexpr int kLongestStill = 3000;
/// For how many gestures a battle that goes on and on holds a person, about ten minutes: then it tires of it as of
/// anything else, and the way back to it is no fresher than any other.
constexpr int kFreshFlight = 600;
constexpr size_t kRecentKept = 12;
/// A window may animate, or a scene load, for this long before its controls take a touch; a duel's matching holds
/// its way out back for 25 seconds.
constexpr int kWayOutPatience = 30;
constexpr int kFramesBetweenLooks = 10;
constexpr float kWidth = 720.f;
constexpr float kHeight = 1280.f;
/// The most often that a player who stays among the same windows presses back, in percent of its gestures.
constexpr int kMostRestless = 50;
/// How many other points a tap anywhere tries before it lands on a control whose window it has seen often.
constexpr int kLooksElsewhere = 3;
/// A roll of a hundred from which a gesture is the back key.
constexpr int kBackFrom = 92;
/// How many sets of open windows the player remembers as seen lately.
constexpr size_t kScreensRemembered = 8;
/// The weight of a control never tapped; one tapped n times before weighs this divided by n + 1, and one whose
/// window has come m times before, divided by m + 1 again.
constexpr uint64_t kNovelty = 1'000'000'000;
/// A screen whose freshest control weighs less than the novelty divided by this is worn: the player takes one of its
/// controls only by that share, and otherwise taps anywhere or drags.
constexpr uint64_t kWornOut = 64;
/// From how many windows a kind of control must have opened the same windows before a control of that kind, never
/// tried, is expected to open them too.
constexpr size_t kKindLearnedFrom = 2;
/// How long a person waits for a screen on which nothing takes a touch, as behind a loading curtain, to change.
constexpr double kWaitPatience = 15;
/// The longest that a battle's settlement counts up, with every wave, rank and reward of a long battle.
constexpr double kSettlementPatience = 60;
/// A request's time-out, and a little more for its undo to land.
constexpr double kReplyPatience = QN::Core::NetMessageMgr::TimeOutInSeconds + 2;
/// The frames in which a reward window, its rank's tapped away, opens the next rank's.
constexpr int kFramesForTheNextRank = 10;
/// The rolls of a hundred for a tap anywhere, from where the controls' rolls end, and then for a drag.
constexpr int kAnywhereFrom = 65;
constexpr int kDragFrom = 80;

/// Where a person would touch a control: the middle of its own rectangle, or a little way from it, on the screen. A
/// control that is covered there is covered for a person too; one with no area of its own is looked for everywhere.
std::optional<Vec2> PointToTouch(Node& node) {
    const UiRect* rect = node.FindComponent<UiRect>();
    const Rect area = rect ? rect->ScreenRect() : Rect{};
    if (area.width < 1.f || area.height < 1.f) return Pointers::FindReachablePoint(node);
    const Rect screen{0.f, 0.f, kWidth, kHeight};
    if (!area.Overlaps(screen)) return std::nullopt;
    constexpr float kProbes[] = {0.5f, 0.25f, 0.75f};
    for (const float y : kProbes) {
        for (const float x : kProbes) {
            const Vec2 point = area.Min() + area.Size() * Vec2(x, y);
            if (screen.Contains(point) && PointerRouter::PressTargetOf(Pointers::HitTest(point)) == &node) return point;
        }
    }
    return std::nullopt;
}

/// A control that takes a touch now: its name, the point to touch, and the window that holds it ("" for none).
struct Reachable {
    std::string name;
    Vec2 point;
    std::string window;
};

/// The things on the home base's model that take a touch, as the player sees them: a point of each that no window
/// covers, from a look over the screen. They hold no window of their own.
void AddTouchableModel(std::vector<Reachable>& found) {
    const SceneRegistry& registry = Manager<SceneRegistry>();
    const Handle<Camera> camera = registry.GetRegisterGameObject<Camera>("HL_Camera");
    const Handle<Node> model = registry.GetRegisterGameObject("HL_Initial");
    if (!camera || !camera->GetNode().IsActive() || !model || !model->IsActive()) return;
    const auto shown = model->GetComponentsInChildren<HL_InitialData>();
    if (std::ranges::none_of(shown, [](const auto& data) { return data->GetNode().IsActive(); })) return;
    constexpr LayerBits kTouchableLayer = 1u << 19;
    constexpr float kReach = 10000.f;
    constexpr float kStep = 40.f;
    std::vector<const Node*> seen;
    for (float y = kStep / 2; y < kHeight; y += kStep) {
        for (float x = kStep / 2; x < kWidth; x += kStep) {
            const Vec2 point(x, y);
            if (Pointers::HitTest(point)) continue;
            const auto hit = Physics3D::Raycast(camera->ScreenToRay(point), kReach, kTouchableLayer);
            const Node* thing = hit ? &hit->collider->GetNode() : nullptr;
            if (!thing || !thing->FindComponent<HL_InitialCheckObject>() ||
                std::ranges::find(seen, thing) != seen.end())
                continue;
            seen.push_back(thing);
            found.push_back({std::string(thing->Name()), point, std::string()});
        }
    }
}

/// A window that plays its out animation, which ends by removing it: its panel's, or its backdrop's. An out animation
/// that has played out, or waits on a part that is hidden, is no way out.
bool IsLeaving(Node& window) {
    return std::ranges::any_of(window.GetComponentsInChildren<UI_Base>(),
                               [](const Handle<UI_Base>& part) { return part->outAction_.IsPlaying(); });
}

/// The controls that take a touch now; only the first one found, when `first` is set. A `thorough` look tries every
/// point of a control and of its parts, as a way out that only its edge offers.
std::vector<Reachable> ReachableButtons(bool first = false, bool thorough = false) {
    std::vector<Reachable> found;
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    const auto visit = [&](auto& self, Node& node, const std::string& within) -> void {
        if (!node.IsActive()) return;
        const Handle<Node> layer = node.Parent();
        const bool isWindow = manager && layer && manager->GetWindow(node.Name(), layer->Name());
        // Nor does a person reach for a window that is on its way out.
        if (isWindow && IsLeaving(node)) return;
        const std::string& window = isWindow ? node.Name() : within;
        if (const Button* button = node.FindComponent<Button>(); button && button->IsInteractable()) {
            const std::optional<Vec2> point = thorough ? Pointers::FindReachablePoint(node) : PointToTouch(node);
            if (point) found.push_back({node.Name(), *point, window});
        }
        for (Node* child = node.FirstChild(); child && !(first && !found.empty()); child = child->NextSibling())
            self(self, *child, window);
    };
    for (const Handle<Node>& top : Scenes::Tops()) {
        if (first && !found.empty()) break;
        visit(visit, *top, std::string());
    }
    if (!first && !thorough) AddTouchableModel(found);
    return found;
}

/// What a drag that starts at that point would move: the first node from the one under it upwards that takes drags.
Node* DragTargetAt(Vec2 point) {
    for (Node* at = Pointers::HitTest(point).Get(); at; at = at->Parent().Get()) {
        if (FindEnabled<DragHandler>(*at)) return at;
    }
    return nullptr;
}

/// A list, a carousel or a slider that a finger can take now: where it goes down, the axis along which the drag moves
/// it and its length on that axis, and which way along it lies what it hides (+1 or -1), or 0 for either way.
struct Draggable {
    std::string name;
    Vec2 point;
    Vec2 axis;
    float length = 0.f;
    float toward = 0.f;
};

/// The way along an axis of a scroll view to what it hides: at one end, towards the other.
float TowardHidden(float position) {
    constexpr float kEnd = 0.02f;
    return position >= 1.f - kEnd ? 1.f : position <= kEnd ? -1.f : 0.f;
}

/// The lists, carousels and sliders that a finger can take now, each with a point of its own at which a drag goes to
/// it, and the axis along which it moves: a scroll view's own, or else the longer side of what shows of it.
std::vector<Draggable> ReachableDraggables(std::mt19937_64& random) {
    std::vector<Draggable> found;
    const Rect screen{0.f, 0.f, kWidth, kHeight};
    const auto visit = [&](auto& self, Node& node) -> void {
        if (!node.IsActive()) return;
        // A text field takes drags too, but only to choose text, which nobody does to see more.
        const bool takes = FindEnabled<DragHandler>(node) && !node.FindComponent<InputField>();
        const UiRect* rect = takes ? node.FindComponent<UiRect>() : nullptr;
        const Rect area = rect ? rect->ScreenRect() : Rect{};
        if (area.width >= 1.f && area.height >= 1.f && area.Overlaps(screen)) {
            constexpr float kProbes[] = {0.5f, 0.25f, 0.75f};
            std::optional<Vec2> point;
            for (const float y : kProbes) {
                for (const float x : kProbes) {
                    const Vec2 at = area.Min() + area.Size() * Vec2(x, y);
                    if (!point && screen.Contains(at) && DragTargetAt(at) == &node) point = at;
                }
            }
            if (point) {
                Draggable draggable{.name = std::string(node.Name()), .point = *point};
                const ScrollView* scroll = node.FindComponent<ScrollView>();
                const bool across = scroll ? scroll->Scrolls(eAxisX) : area.width > area.height;
                const bool upright = scroll ? scroll->Scrolls(eAxisY) : !across;
                const bool sideways = across && (!upright || random() % 2 == 0);
                draggable.axis = sideways ? Vec2(1.f, 0.f) : Vec2(0.f, 1.f);
                draggable.length = sideways ? area.width : area.height;
                if (scroll) {
                    const Vec2 position = scroll->NormalizedPosition();
                    draggable.toward = TowardHidden(sideways ? position.x : position.y);
                }
                found.push_back(std::move(draggable));
            }
        }
        for (Node* child = node.FirstChild(); child; child = child->NextSibling()) self(self, *child);
    };
    for (const Handle<Node>& top : Scenes::Tops()) visit(visit, *top);
    return found;
}

/// The name of the window that holds a node, or "" for a node in none.
std::string WindowOf(Node& node) {
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    for (Node* at = &node; at && manager; at = at->Parent().Get()) {
        const Handle<Node> layer = at->Parent();
        if (layer && manager->GetWindow(at->Name(), layer->Name())) return std::string(at->Name());
    }
    return {};
}

/// Whether anything of a node or below it can take the pointer: a graphic that is a hit target, under no group that
/// lets the pointer through.
bool MayTakeTouch(const Node& node) {
    if (!node.IsActiveSelf()) return false;
    if (const CanvasGroup* group = FindEnabled<CanvasGroup>(node); group && !group->BlocksPointer()) return false;
    if (const Graphic* graphic = FindEnabled<Graphic>(node); graphic && graphic->IsHitTarget()) return true;
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling())
        if (MayTakeTouch(*child)) return true;
    return false;
}

/// The windows that are open, less those that take no touch at all, as a tip that rises and fades: such a window
/// comes and goes by itself, and a screen that holds the player holds it as much while one passes over it.
std::vector<std::string> WindowsThatHold(std::vector<std::string> open) {
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    std::erase_if(open, [&](const std::string& name) {
        const Handle<Node> window = manager ? manager->GetWindow(name) : nullptr;
        return window && !MayTakeTouch(*window);
    });
    return open;
}

/// What kind of control a name is: a list that numbers its cells, "Cell_1" to "Cell_40", holds forty of one kind.
std::string_view KindOf(std::string_view name) {
    const size_t end = name.find_last_not_of("0123456789");
    if (end == std::string_view::npos || end + 1 == name.size()) return name;
    return name.substr(0, name[end] == '_' && end > 0 ? end : end + 1);
}

/// A person who has started a download watches its bar fill rather than tap it away.
bool DownloadRuns() {
    return !Journey::FindAll("UI_Tips_StartGame_Download/Download_Fill").empty();
}
constexpr double kDownloadPatience = 120;

/// Nothing is queued for the server, nor sent and waiting for its answer or its time-out, and no answer was lost whose
/// holdings the game is yet to take from the server's record: a link made anew after a time-out asks for them only
/// once it is back.
bool NoReplyAwaited() {
    if (HasManager() && Manager<LostAnswers>().IsRecordDue()) return false;
    if (!PlaneTcpMgr::IsInstantiated()) return true;
    const PlaneTcpMgr& tcp = *PlaneTcpMgr::GetInstance();
    return !tcp.IsAwaitingReply() && (tcp.IsConnect() || !*OperationFrame::IsLogin);
}

/// Whether a tap on what takes it does anything: a control that can be pressed, a backdrop or a picture that some
/// window listens to, or the tap detector of the lesson that runs. A backdrop that only stops touches from going
/// through, a greyed control and the detector of a lesson that is over take the tap and do nothing with it.
bool DoesSomething(Node& target) {
    for (const Handle<Component>& component : target.GetComponents<Component>()) {
        if (!component->IsRunning() || !dynamic_cast<ClickHandler*>(component.Get())) continue;
        if (const auto* control = dynamic_cast<Selectable*>(component.Get())) {
            if (control->IsInteractable()) return true;
        } else if (auto* events = dynamic_cast<UI_EventExtend*>(component.Get())) {
            const Handle<UI_EventExtendLimitBase> limit = target.GetComponent<UI_EventExtendLimitBase>();
            if ((!limit || limit->IsApply()) &&
                (events->OnClick.HasListeners() || events->OnPointerDownDelegate.HasListeners() ||
                 events->OnPointerUpDelegate.HasListeners() || !events->mClickActionDescription_.empty()))
                return true;
        } else if (dynamic_cast<UI_TutorClick*>(component.Get())) {
            if (UI_TutorManager::IsInstantiated() && UI_TutorManager::GetInstance()->IsTutoring()) return true;
        } else {
            return true;
        }
    }
    return false;
}

/// A look over the screen for what takes a tap; when `mustDoSomething` is set, only what does something with it.
bool AnythingTakesTouch(bool mustDoSomething = false) {
    for (float y = 20.f; y < kHeight; y += 40.f) {
        for (float x = 20.f; x < kWidth; x += 40.f) {
            const Handle<Node> target = Pointers::ClickTarget({x, y});
            if (target && (!mustDoSomething || DoesSomething(*target))) return true;
        }
    }
    return false;
}

bool TakesTouch() {
    return !ReachableButtons(true).empty() || AnythingTakesTouch();
}

/// Whether a tap at the point lands on what does something with it.
bool LandsOnLive(Vec2 point) {
    const Handle<Node> target = Pointers::ClickTarget(point);
    return target && DoesSomething(*target);
}

/// Something takes a touch, whether or not it does anything with it, or a battle is flown.
bool SomethingTakesTouch() {
    return Scenes::CurrentName() == kBattleScene || !ReachableButtons(true).empty() || AnythingTakesTouch() ||
           !ReachableButtons(true, true).empty();
}

/// The step of the lesson that runs now, if one does.
std::shared_ptr<UI_TutorAtomBaseData> LessonStep(const UI_TutorManager& tutor) {
    const auto& lesson = tutor.GetCurrentRunningTutorData();
    return lesson ? lesson->GetDataByIndex(tutor.GetCurrentRunningDataIndex()) : nullptr;
}

/// The control that a touch step marks, found as the step finds it, or nothing for any other step.
Handle<Node> MarkedControl(const UI_TutorManager& tutor, const std::shared_ptr<UI_TutorAtomBaseData>& step) {
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    if (!manager) return nullptr;
    if (const auto touch = std::dynamic_pointer_cast<UI_TutorTouchUIObjetExtend>(step)) {
        using Find = UI_TutorTouchUIObjetExtend::ControlFindType;
        if (touch->mControlFindType_ == Find::eAssignByCode) return tutor.GetAssignTransform(touch->ControlAssignName_);
        const Handle<Node> window = manager->GetWindow(touch->WindowName_, touch->LayerName_);
        if (!window) return nullptr;
        if (touch->mControlFindType_ == Find::eName)
            return TransformExtension::GetChildByName(window, touch->ControlName_);
        if (touch->ControlPath_.empty()) return nullptr;
        Handle<Node> at = window;
        for (const std::string& part : Split(touch->ControlPath_, '/')) {
            Handle<Node> next;
            for (const Handle<Node>& child : at->Children())
                if (!next && child->Name() == part) next = child;
            if (!next) return nullptr;
            at = next;
        }
        return at;
    }
    if (const auto touch = std::dynamic_pointer_cast<UI_TutorTouchUIObjet>(step)) {
        const Handle<Node> window = manager->GetWindow(touch->WindowName_, touch->LayerName_);
        if (!window) return nullptr;
        if (touch->mControlFindType_ == UI_TutorTouchUIObjet::ControlFindType::eName)
            return TransformExtension::GetChildByName(window, touch->ControlName_);
        return touch->ControlPath_.empty() ? nullptr : window->Find(touch->ControlPath_);
    }
    return nullptr;
}

/// A point of the screen at which a tap lands on the node itself, as the node that takes the press.
bool TapReaches(Node& node) {
    if (!node.IsActive()) return false;
    const UiRect* rect = node.FindComponent<UiRect>();
    if (!rect) return false;
    const Rect area = rect->ScreenRect();
    const Rect screen{0.f, 0.f, kWidth, kHeight};
    constexpr float kProbes[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f, 0.02f, 0.98f};
    for (const float y : kProbes) {
        for (const float x : kProbes) {
            const Vec2 point = area.Min() + area.Size() * Vec2(x, y);
            if (screen.Contains(point) && PointerRouter::PressTargetOf(Pointers::HitTest(point)) == &node) return true;
        }
    }
    return false;
}

/// Some point of the screen at which a tap lands on the node, which may cover the whole screen.
bool TapReachesAnywhere(const Node& node) {
    for (float y = 20.f; y < kHeight; y += 40.f) {
        for (float x = 20.f; x < kWidth; x += 40.f) {
            if (PointerRouter::PressTargetOf(Pointers::HitTest({x, y})) == &node) return true;
        }
    }
    return false;
}

}  // namespace

void RandomPlayer::Act() {
    if (DownloadRuns()) {
        Note("waits for the download");
        (void)mGame_.RunUntil([] { return !DownloadRuns(); }, kDownloadPatience);
    }
    // Nor does a person tap at a screen on which nothing takes a touch, as a battle's loading curtain: it waits for
    // what comes. A battle that is flown has its pause button, and steering is no tap.
    if (!TakesTouch()) {
        Note("waits");
        (void)mGame_.RunUntil(TakesTouch, kWaitPatience);
    }
    Touch();
    // Now and then the player waits, for an animation, a battle or an answer.
    mGame_.Step(static_cast<int>(mRandom_() % 4 == 0 ? mRandom_() % 120 : mRandom_() % 8));
    if (mGame_->IsQuitRequested()) {
        Note("quit, and launch again");
        mGame_.Relaunch();
    }
    CheckBalances();
    CheckWayOut();
    NoteWindows();
    CheckStillness();
}

void RandomPlayer::Touch() {
    ++mGestures_;
    mLandedOnLive_ = false;
    mDraggedLive_ = false;
    mGestureFrame_ = Time::FrameCount();
    if (Scenes::CurrentName() != kBattleScene) {
        if (mLastLookFrame_ == mGestureFrame_)
            mBeforeGesture_ = std::move(mLastLook_);
        else
            mBeforeGesture_ = Look();
    }
    mLastLookFrame_.reset();
    mGestureTop_ = mTop_.empty() ? Scenes::CurrentName() : mTop_;
    ++mWhere_[mGestureTop_];
    // A person whose plane flies has a finger on it: most gestures there are strokes that steer it, and only now and
    // then one taps what the battle's display offers, or back.
    // The flight is what a battle is for, and never worn: a control that led back to it, as the pause's own, is as
    // fresh as one never tried, however often it was tapped, until it leads elsewhere.
    if (Scenes::CurrentName() != kBattleScene) mFlown_ = 0;
    if (Flying()) ++mFlown_;
    if (Flying() && !mLastControl_.empty()) mBackToFlight_.insert(mLastControl_);
    if (Flying() && mRandom_() % kOtherThanSteering != 0) {
        Steer();
        return;
    }
    if (Restless()) {
        mStay_ = 0;
        Note("back, restless");
        mLastGesture_ = "back";
        mLastControl_ = BackKey();
        mGame_.PressBack();
        return;
    }
    int roll = static_cast<int>(mRandom_() % 100);
    // The back key is a control too: where it opened a window often seen before (the prompt to quit, on the bare
    // menu), a curious person reaches for it as rarely as for any such control.
    if (roll >= kBackFrom && mRandom_() % (1 + SeenOfWhatItOpened(BackKey())) != 0)
        roll = static_cast<int>(mRandom_() % kBackFrom);
    const auto buttons = roll < kAnywhereFrom ? ReachableButtons() : std::vector<Reachable>{};
    // A control never seen before, as a tab or a stroke of a list shows it, is something new to look at.
    for (const Reachable& button : buttons)
        if (mSeenControls_.insert(ControlKey(button.window, KindOf(button.name))).second) mStay_ = 0;
    const auto anywhere = [&] {
        return Vec2(static_cast<float>(mRandom_() % 720), static_cast<float>(mRandom_() % 1280));
    };
    const auto tapAnywhere = [&] {
        // A tap anywhere that would land on a control is a tap of that control: where what it opens has been seen
        // often, the player looks elsewhere, a few times at most.
        Vec2 point = anywhere();
        Handle<Node> target = Pointers::ClickTarget(point);
        for (int look = 0; look < kLooksElsewhere && target; ++look) {
            const uint64_t seen = SeenOfWhatItOpened(ControlKey(WindowOf(*target), KindOf(target->Name())));
            if (mRandom_() % (1 + seen) == 0) break;
            point = anywhere();
            target = Pointers::ClickTarget(point);
        }
        Note(fmt::format("tap at {:.0f} {:.0f}", point.x, point.y));
        mLastGesture_ = target ? "tap at " + std::string(KindOf(target->Name())) : "tap at nothing";
        mLastControl_ = target ? ControlKey(WindowOf(*target), KindOf(target->Name())) : std::string();
        mLandedOnLive_ = target && DoesSomething(*target);
        mGame_.TapAt(point);
    };
    if (!buttons.empty()) {
        // A person taps one of the controls that are there, not one of the many cells that a list repeats: the
        // player chooses a name first, then one of the buttons of that name, so that a window of fifty cells does
        // not hold it fifty times longer than one of five buttons. And a person is curious: a control tapped often
        // before is chosen less often than one never tried, and one whose window came often before is chosen less
        // often than one that leads somewhere rarely seen, so that a board whose every row opens the same card
        // soon bores.
        struct Choice {
            std::string_view kind;
            const std::string* window;
        };
        std::vector<Choice> choices;
        for (const Reachable& button : buttons) choices.push_back({KindOf(button.name), &button.window});
        const auto order = [](const Choice& a, const Choice& b) {
            return std::tie(a.kind, *a.window) < std::tie(b.kind, *b.window);
        };
        const auto same = [](const Choice& a, const Choice& b) { return a.kind == b.kind && *a.window == *b.window; };
        std::ranges::sort(choices, order);
        choices.erase(std::ranges::unique(choices, same).begin(), choices.end());
        std::vector<uint64_t> weights;
        uint64_t total = 0;
        for (const Choice& choice : choices) {
            const auto tapped = mTapped_.find(choice.kind);
            const uint64_t taps = tapped == mTapped_.end() ? 0 : static_cast<uint64_t>(tapped->second);
            const std::string key = ControlKey(*choice.window, choice.kind);
            const uint64_t seen = SeenOfWhatItOpened(key);
            const bool backToFlight = mFlown_ < kFreshFlight && mBackToFlight_.contains(key);
            weights.push_back(backToFlight ? kNovelty : std::max<uint64_t>(1, kNovelty / ((1 + taps) * (1 + seen))));
            total += weights.back();
        }
        // Where every control leads to what the player has seen often, or has been tapped often, a curious person
        // looks elsewhere: a tap anywhere or a slide, which may find a row or a page that it has not seen yet.
        const uint64_t freshest = *std::ranges::max_element(weights);
        // And it remembers where each control led: to a screen as fresh as its freshest control. A control that led
        // to a worn screen weighs less by that share, down to the share at which a screen is worn.
        if (!mLastControl_.empty()) mLedTo_[mLastControl_] = freshest;
        total = 0;
        for (size_t i = 0; i < choices.size(); ++i) {
            const std::string key = ControlKey(*choices[i].window, choices[i].kind);
            const auto led = mLedTo_.find(key);
            if (led != mLedTo_.end() && !(mFlown_ < kFreshFlight && mBackToFlight_.contains(key)))
                weights[i] = std::max<uint64_t>(
                    1, weights[i] * std::clamp(led->second, kNovelty / kWornOut, kNovelty) / kNovelty);
            total += weights[i];
        }
        if (mRandom_() % kNovelty >= std::min(kNovelty, kWornOut * freshest)) {
            if (kAnywhereFrom + static_cast<int>(mRandom_() % (kBackFrom - kAnywhereFrom)) < kDragFrom) {
                tapAnywhere();
            } else {
                Drag();
            }
            return;
        }
        uint64_t pick = mRandom_() % total;
        size_t index = 0;
        while (pick >= weights[index]) pick -= weights[index++];
        const Choice chosen = choices[index];
        ++mTapped_[std::string(chosen.kind)];
        std::vector<const Reachable*> ofKind;
        for (const Reachable& button : buttons)
            if (KindOf(button.name) == chosen.kind && button.window == *chosen.window) ofKind.push_back(&button);
        const Reachable& button = *ofKind[mRandom_() % ofKind.size()];
        Note("tap " + button.name);
        mLastGesture_ = std::string(chosen.kind);
        mLastControl_ = ControlKey(button.window, chosen.kind);
        mLandedOnLive_ = LandsOnLive(button.point);
        mGame_.TapAt(button.point);
    } else if (roll < kDragFrom) {
        tapAnywhere();
    } else if (roll < kBackFrom) {
        Drag();
    } else {
        Note("back");
        mLastGesture_ = "back";
        mLastControl_ = BackKey();
        mGame_.PressBack();
    }
}

void RandomPlayer::Drag() {
    // A person drags what is there to drag: a list to see what it hides, a carousel to its next page, a slider;
    // each of them, by its kind, as likely as a stroke anywhere, which steers in a battle.
    const std::vector<Draggable> draggables = ReachableDraggables(mRandom_);
    std::vector<std::string_view> kinds;
    for (const Draggable& draggable : draggables) kinds.push_back(KindOf(draggable.name));
    std::ranges::sort(kinds);
    kinds.erase(std::ranges::unique(kinds).begin(), kinds.end());
    const size_t pick = mRandom_() % (kinds.size() + 1);
    const auto seconds = [this] { return static_cast<double>(mRandom_() % 60) / 60.; };
    if (pick == kinds.size()) {
        const Vec2 from(static_cast<float>(mRandom_() % 720), static_cast<float>(mRandom_() % 1280));
        const Vec2 to(static_cast<float>(mRandom_() % 720), static_cast<float>(mRandom_() % 1280));
        Note(fmt::format("drag {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
        mLastGesture_ = "drag";
        mLastControl_.clear();
        mDraggedLive_ = LandsOnLive(from);
        mGame_.Drag(from, to, seconds());
        return;
    }
    std::vector<const Draggable*> ofKind;
    for (const Draggable& draggable : draggables)
        if (KindOf(draggable.name) == kinds[pick]) ofKind.push_back(&draggable);
    const Draggable& chosen = *ofKind[mRandom_() % ofKind.size()];
    // A stroke of a third of its length up to all of it, towards what it hides, or either way in the middle.
    const float way = chosen.toward != 0.f ? chosen.toward : (mRandom_() % 2 == 0 ? 1.f : -1.f);
    const float share = static_cast<float>(33 + mRandom_() % 68) / 100.f;
    Vec2 to = chosen.point + chosen.axis * (way * share * chosen.length);
    to = Vec2(Clamp(to.x, 1.f, kWidth - 1.f), Clamp(to.y, 1.f, kHeight - 1.f));
    Note(
        fmt::format("drag {} {:.0f} {:.0f} to {:.0f} {:.0f}", chosen.name, chosen.point.x, chosen.point.y, to.x, to.y));
    mLastGesture_ = "drag " + std::string(kinds[pick]);
    mLastControl_.clear();
    mDraggedLive_ = LandsOnLive(chosen.point);
    mGame_.Drag(chosen.point, to, std::max(0.1, seconds()));
}

void RandomPlayer::Steer() {
    // The thumb comes down on the plane and takes it a little way, any way, as a person's does who keeps it moving
    // without a thought for the shots; where the plane is not to be had, or a button lies under it, a stroke anywhere.
    const Handle<Player> plane = Player::Current();
    const Handle<Camera> camera = Camera::Main();
    const Vec2 from = plane && camera ? Vec2(camera->WorldToScreen(plane->GetNode().Position())) : Vec2(-1.f);
    if (!Rect{0.f, 0.f, kWidth, kHeight}.Contains(from) || Pointers::ClickTarget(from)) return Drag();
    const auto jitter = [this](int reach) {
        return static_cast<float>(static_cast<int>(mRandom_() % (2 * reach + 1)) - reach);
    };
    Vec2 to = from + Vec2(jitter(kThumbReach), jitter(kThumbReach));
    // Mostly it brings the plane under the enemy nearest to it, to shoot it, with no eye for what comes its way.
    std::optional<Vec2> target;
    for (const Handle<Enemy>& enemy : Scenes::FindAll<Enemy>()) {
        const Vec2 at(camera->WorldToScreen(enemy->GetNode().Position()));
        if (Rect{0.f, 0.f, kWidth, kHeight}.Contains(at) &&
            (!target || glm::distance(at, from) < glm::distance(*target, from)))
            target = at;
    }
    if (target && mRandom_() % 4 != 0) to = Vec2(target->x + jitter(kThumbReach / 4), from.y + jitter(kThumbReach / 2));
    to = Vec2(Clamp(to.x, 1.f, kWidth - 1.f), Clamp(to.y, 1.f, kHeight - 1.f));
    Note(fmt::format("steer {:.0f} {:.0f} to {:.0f} {:.0f}", from.x, from.y, to.x, to.y));
    mLastGesture_ = "steer";
    mLastControl_.clear();
    mGame_.Drag(from, to, static_cast<double>(20 + mRandom_() % 70) / 60.);
}

bool RandomPlayer::Flying() const {
    return Scenes::CurrentName() == kBattleScene && mTop_ == fmt::format("battle, {}", kBattleHud);
}

std::string RandomPlayer::BackKey() {
    // What back does depends on the scene and on how many windows it would close before it reaches the bottom one.
    const Handle<BackKeyControl> keys = BackKeyControl::GetInstance();
    return ControlKey(Scenes::CurrentName(), fmt::format("back over {}", keys ? keys->GetRegistUIWindowCount() : 0));
}

bool RandomPlayer::Restless() {
    // A person who has looked at the same windows for a while leaves them: one gesture in fifty more for each
    // gesture spent there, up to one in two. On the menu with nothing over it there is nothing to leave: a person
    // bored there turns to another page rather than to the prompt that quits the game.
    if (const Handle<BackKeyControl> keys = BackKeyControl::GetInstance();
        keys && keys->GetRegistUIWindowCount() <= 1 && Scenes::CurrentName() == kMenuScene)
        return false;
    const int percent = std::min(kMostRestless, mStay_ * 2);
    return static_cast<int>(mRandom_() % 100) < percent;
}

std::string RandomPlayer::Recent() const {
    std::string lines;
    for (auto gesture = mRecent_.rbegin(); gesture != mRecent_.rend(); ++gesture) lines += *gesture + "\n";
    return lines;
}

void RandomPlayer::Settle() {
    for (int tries = 0; tries < 20 && Scenes::CurrentName() != kBattleScene; ++tries) {
        const std::vector<std::string> windows = mGame_.OpenWindows();
        if (windows.empty()) break;
        // A timed box's opening takes no back key until its gold or gems are on show: a tap takes it on.
        if (windows.back() == kBoxOpening)
            mGame_.Tap(fmt::format("{}/Panel", kBoxOpening));
        else
            mGame_.PressBack();
        mGame_.RunSeconds(0.5);
    }
    mGame_.RunSeconds(5);
    // A request that a bad link lost is undone only at its time-out: until then the game shows what it spent and
    // the server never booked.
    (void)mGame_.RunUntil(NoReplyAwaited, kReplyPatience);
    // A battle's settlement pays the gold of the gems left only at the end of its count-up, which can take longer.
    // A new rank's reward, there or over a sweep's, waits for a tap, as a person gives it, and the next rank's comes
    // only once it has gone: the gems of each are the game's only when it shows.
    int framesWithoutReward = 0;
    (void)mGame_.RunUntil(
        [&framesWithoutReward] {
            if (const auto reward = UI_Manager::Find<UI_LevelUp_Reward>()) {
                reward->SimulateClick();
                framesWithoutReward = 0;
                return false;
            }
            const Handle<UI_GameOver> settlement = UI_Manager::Find<UI_GameOver>();
            return ++framesWithoutReward > kFramesForTheNextRank && (!settlement || settlement->IsSequenceOver());
        },
        kSettlementPatience);
    (void)mGame_.RunUntil(NoReplyAwaited, kReplyPatience);
}

bool RandomPlayer::HasWayOut() {
    if (Scenes::CurrentName() == kBattleScene) return true;
    const LessonWay lesson = WayThroughLesson();
    return lesson == LessonWay::eTapAnywhere || lesson == LessonWay::eMarkedControl ||
           !ReachableButtons(true).empty() || AnythingTakesTouch(true) || !ReachableButtons(true, true).empty();
}

RandomPlayer::LessonWay RandomPlayer::WayThroughLesson() {
    if (!UI_TutorManager::IsInstantiated()) return LessonWay::eNoLesson;
    const UI_TutorManager& tutor = *UI_TutorManager::GetInstance();
    const Handle<UI_TutorLayer> layer = tutor.Layer();
    if (!layer || !layer->GetNode().IsActive()) return LessonWay::eNoLesson;
    const std::shared_ptr<UI_TutorAtomBaseData> step = LessonStep(tutor);
    // A step that shows a hint goes on with a tap on the dimming once its detector listens, which it does only
    // after the step's delay; a step that goes on by itself leaves nothing to tap meanwhile.
    if (const auto hint = std::dynamic_pointer_cast<UI_TutorShowTips>(step); hint && hint->CanTouchGoNextTutor) {
        Node& mask = layer->MaskLayer_->GetNode();
        return FindEnabled<UI_TutorClick>(mask) && TapReachesAnywhere(mask) ? LessonWay::eTapAnywhere
                                                                            : LessonWay::eNothing;
    }
    // A touch step goes on only with a tap on its control, which the dimming lets through its hole alone: whatever
    // else the hole shows, a window's backdrop over the control among it, does not take the lesson on.
    const Handle<Node> control = MarkedControl(tutor, step);
    if (!control) return LessonWay::eNothing;
    if (const Selectable* pressed = control->FindComponent<Selectable>(); pressed && !pressed->IsInteractable())
        return LessonWay::eNothing;
    return TapReaches(*control) ? LessonWay::eMarkedControl : LessonWay::eNothing;
}

void RandomPlayer::CheckBalances() {
    const Wallet& wallet = Running<Wallet>();
    if (wallet.mGold < 0 || wallet.mDiamond < 0 || wallet.mStamina_ < 0)
        throw JourneyError(fmt::format("a balance is below zero: gold {}, gems {}, stamina {}", wallet.mGold,
                                       wallet.mDiamond, wallet.mStamina_));
}

std::vector<std::string> RandomPlayer::LedgerDifferences() {
    // The menu's bar books a point of stamina on its tick once a second, so up to a second after the server counts it.
    for (const Handle<TopbarSAComponent>& bar : Scenes::FindAll<TopbarSAComponent>())
        if (bar->IsRunning()) bar->RecoverStamina();
    const bool battleOpen =
        Scenes::CurrentName() == kBattleScene || UI_Manager::GetInstance()->IsWindowExist("UI_ResumeGame");
    std::vector<std::string> differences;
    for (std::string& line : CheckLedgerMirrorsGame())
        if (!(battleOpen && line.starts_with("stamina:"))) differences.push_back(std::move(line));
    return differences;
}

void RandomPlayer::Note(std::string gesture) {
    mRecent_.push_back(fmt::format("{}: {} in {}", mGestures_, gesture, Scenes::CurrentName()));
    if (mRecent_.size() > kRecentKept) mRecent_.erase(mRecent_.begin());
}

void RandomPlayer::NoteWindows() {
    std::vector<std::string> open = mGame_.OpenWindows();
    // The windows lie in the order in which they are drawn: the last is the one on top, where the next gesture goes.
    mTop_ = open.empty() ? Scenes::CurrentName() : open.back();
    if (Scenes::CurrentName() == kBattleScene) mTop_ = "battle, " + mTop_;
    std::ranges::sort(open);
    // A window that a window over it hid, and that shows again when that one goes, was not opened: it was there.
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    std::erase_if(mThere_, [&](const std::string& window) { return !manager || !manager->IsWindowExist(window); });
    std::vector<std::string> opened;
    for (const std::string& window : open) {
        if (!std::ranges::binary_search(mOpen_, window) && std::ranges::find(mThere_, window) == mThere_.end()) {
            ++mReached_[window];
            ++mOpeners_[window][fmt::format("{} in {}", mLastGesture_, mGestureTop_)];
            opened.push_back(window);
        }
    }
    // What a control opened is what it is expected to open next time; one that opened nothing this time (its
    // window may wait for an answer) keeps what it opened before.
    if (!opened.empty() && !mLastControl_.empty()) {
        // And what a kind of control opened, from which windows: an item's icon that showed the item's card in two
        // windows will show it in a third.
        const size_t slash = mLastControl_.find('/');
        KindOpened& kind = mOpenedByKind_[mLastControl_.substr(slash + 1)];
        if (kind.opened != opened) kind = {.opened = opened};
        kind.from.insert(mLastControl_.substr(0, slash));
        mBackToFlight_.erase(mLastControl_);
        mOpenedBy_[mLastControl_] = std::move(opened);
    }
    // What lies over a battle tires the player too, if more slowly, and the flight itself only when it goes on and on:
    // back pauses it, and the pause leads out. A pop-up opened and closed again over the same window is no new sight
    // either: a board whose every row opens a card would hold the player for ever.
    const bool inBattle = Scenes::CurrentName() == kBattleScene;
    const auto seen = std::ranges::find(mSeenLately_, open);
    if (open != mOpen_ && seen == mSeenLately_.end()) {
        mStay_ = 0;
    } else {
        mStay_ += Flying() && mFlown_ < kFreshFlight ? 0 : inBattle ? (mGestures_ % 2) : 1;
    }
    if (seen != mSeenLately_.end()) mSeenLately_.erase(seen);
    mSeenLately_.push_back(open);
    if (mSeenLately_.size() > kScreensRemembered) mSeenLately_.erase(mSeenLately_.begin());
    for (const std::string& window : open)
        if (std::ranges::find(mThere_, window) == mThere_.end()) mThere_.push_back(window);
    mOpen_ = std::move(open);
}

std::string RandomPlayer::ControlKey(std::string_view window, std::string_view kind) {
    return fmt::format("{}/{}", window, kind);
}

uint64_t RandomPlayer::SeenOfWhatItOpened(const std::string& control) const {
    const std::vector<std::string>* windows = nullptr;
    if (const auto opened = mOpenedBy_.find(control); opened != mOpenedBy_.end()) {
        windows = &opened->second;
    } else if (const auto kind = mOpenedByKind_.find(control.substr(control.find('/') + 1));
               kind != mOpenedByKind_.end() && kind->second.from.size() >= kKindLearnedFrom) {
        // A control never tried is expected to do what its kind did wherever it was tried.
        windows = &kind->second.opened;
    }
    if (!windows) return 0;
    uint64_t seen = 0;
    for (const std::string& window : *windows) {
        const auto reached = mReached_.find(window);
        if (reached != mReached_.end()) seen = std::max(seen, static_cast<uint64_t>(reached->second));
    }
    return seen;
}

void RandomPlayer::CheckWayOut() {
    if (!SomethingTakesTouch()) {
        // A back press is a way out too, if it changes what is open.
        const std::vector<std::string> before = mGame_.OpenWindows();
        // Looking costs far more than a frame, so the player looks again only every few frames.
        bool found = false;
        for (int waits = 0; !found && waits < kWayOutPatience * Time::kFramesPerSecond / kFramesBetweenLooks; ++waits) {
            mGame_.Step(kFramesBetweenLooks);
            found = SomethingTakesTouch();
        }
        if (!found) {
            mGame_.PressBack();
            if (!mGame_.RunUntil(SomethingTakesTouch, 2) && mGame_.OpenWindows() == before)
                throw JourneyError(fmt::format("nothing takes a touch in {}, with {} open", Scenes::CurrentName(),
                                               Join(before, ", ")));
        }
    }
    // What takes a touch may do nothing with it: a backdrop that no window listens to, or a lesson's dimming whose
    // step waits for a control that lies covered. The player taps and presses back there as anywhere, and waits no
    // longer for it, so that its gestures stay those that it would make anyway; only a screen that stays the same,
    // and stays so, is a trap. A way out is one that the player's own gestures find: the windows change, or a tap
    // lands on what does something with it and the player sees something follow soon: a window that comes or goes, a
    // balance, the lesson's step, a part of a window that shows or hides, a text, a control's state. A control whose
    // handler turns the tap away, as every button of a window that waits for what never comes, takes it and does
    // nothing. What changes by itself, as a clock, is told from what a tap brings by the gestures that touch nothing
    // that hears a tap: what changes across them on the same windows is no answer to a tap. What a look over the
    // screen finds is no way out while no gesture lands on it, as a full-screen close that shows only through a
    // lesson's small hole. Only a lesson's own way on is taken at its word: it points at its control, or its hint
    // waits for a tap anywhere, and a person follows it.
    std::vector<std::string> windows = WindowsThatHold(mGame_.OpenWindows());
    const int64_t frame = Time::FrameCount();
    const bool inBattle = Scenes::CurrentName() == kBattleScene;
    const bool sameScreen = !inBattle && windows == mNoWayOut_.windows && frame >= mNoWayOut_.since;
    if (!sameScreen) {
        mByItself_.clear();
        mAwaited_.reset();
    }
    bool answered = false;
    if (!inBattle) {
        mLastLook_ = Look();
        mLastLookFrame_ = frame;
        if (mLandedOnLive_ && !mAwaited_) mAwaited_ = Awaited{.before = mBeforeGesture_, .frame = mGestureFrame_};
        if (mAwaited_) {
            // A tap before a stroke is judged by what came before the stroke.
            const Sight& seen = mDraggedLive_ ? mBeforeGesture_ : mLastLook_;
            for (const std::string& change : Changes(mAwaited_->before, seen))
                answered = answered || !mByItself_.contains(change);
            if (answered || mDraggedLive_ || frame - mAwaited_->frame > kAnswerFrames) {
                if (!answered) ++mNoWayOut_.inert;
                // A tap that came while the player still looked for an earlier one's answer is looked after anew.
                const bool tappedSince = mLandedOnLive_ && mAwaited_->frame != mGestureFrame_;
                mAwaited_.reset();
                if (!answered && tappedSince) mAwaited_ = Awaited{.before = mBeforeGesture_, .frame = mGestureFrame_};
            }
        }
        if (!mLandedOnLive_ && !mDraggedLive_ && sameScreen) mByItself_.merge(Changes(mBeforeGesture_, mLastLook_));
    }
    const LessonWay lesson = WayThroughLesson();
    if (!sameScreen || answered || lesson == LessonWay::eMarkedControl || lesson == LessonWay::eTapAnywhere) {
        mNoWayOut_ = {.windows = std::move(windows), .gestures = 0, .since = frame};
        return;
    }
    ++mNoWayOut_.gestures;
    if (mNoWayOut_.gestures > mLongestStuck_.gestures) mLongestStuck_ = mNoWayOut_;
    if (mNoWayOut_.gestures < kStuckGestures || frame - mNoWayOut_.since < kStuckFrames) return;
    throw JourneyError(fmt::format(
        "nothing that the player's gestures reach does anything with it in {}, with {} open, for {} gestures{}{}{}",
        Scenes::CurrentName(), Join(mNoWayOut_.windows, ", "), mNoWayOut_.gestures,
        mNoWayOut_.inert
            ? fmt::format(", {} taps on what takes them among them with nothing to follow", mNoWayOut_.inert)
            : "",
        lesson == LessonWay::eNoLesson ? "" : ", under a lesson whose step waits for what no tap reaches",
        HasWayOut() ? ", though a look over the screen finds what would" : ""));
}

RandomPlayer::Sight RandomPlayer::Look() {
    Sight sight;
    sight["scene"] = Scenes::CurrentName();
    const Wallet& wallet = Running<Wallet>();
    sight["gold"] = fmt::format("{}", wallet.mGold);
    sight["gems"] = fmt::format("{}", wallet.mDiamond);
    sight["stamina"] = fmt::format("{}", wallet.mStamina_);
    if (UI_TutorManager::IsInstantiated()) {
        const UI_TutorManager& tutor = *UI_TutorManager::GetInstance();
        if (const auto& lesson = tutor.GetCurrentRunningTutorData())
            sight["lesson"] = fmt::format("{} step {}", lesson->Name, tutor.GetCurrentRunningDataIndex());
    }
    const Handle<UI_Manager> manager = UI_Manager::GetInstance();
    std::map<std::string, int> windows;
    // A part is named by the names of the nodes down to it, each with its place among its siblings, so that one made
    // again in the same place is the same part.
    const auto visit = [&](auto& self, Node& node, const std::string& path, bool inWindow) -> void {
        if (!node.IsActive()) return;
        const Handle<Node> layer = node.Parent();
        const bool isWindow = manager && layer && manager->GetWindow(node.Name(), layer->Name());
        std::string at = path;
        if (isWindow) {
            // A window that takes no touch, as a tip that rises and fades, is seen to come and go, not read.
            at = fmt::format("window {} {}", node.Name(), windows[node.Name()]++);
            sight[at] = "";
            inWindow = MayTakeTouch(node);
            if (!inWindow) return;
        } else if (inWindow) {
            sight[at] = "";
            for (const Handle<Component>& component : node.GetComponents<Component>()) {
                if (!component->IsRunning()) continue;
                if (const auto* label = dynamic_cast<const Label*>(component.Get()))
                    sight[at + " text"] = label->GetText();
                if (const auto* toggle = dynamic_cast<const Toggle*>(component.Get()))
                    sight[at + " on"] = toggle->IsOn() ? "on" : "off";
                if (const auto* slider = dynamic_cast<const Slider*>(component.Get()))
                    sight[at + " value"] = fmt::format("{:.3f}", slider->Value());
                if (const auto* control = dynamic_cast<const Selectable*>(component.Get()))
                    sight[at + " takes"] = control->IsInteractable() ? "yes" : "no";
            }
        }
        int place = 0;
        for (Node* child = node.FirstChild(); child; child = child->NextSibling(), ++place)
            self(self, *child, inWindow ? fmt::format("{}/{}:{}", at, child->Name(), place) : std::string(), inWindow);
    };
    for (const Handle<Node>& top : Scenes::Tops()) visit(visit, *top, std::string(), false);
    return sight;
}

std::set<std::string> RandomPlayer::Changes(const Sight& before, const Sight& after) {
    std::set<std::string> changes;
    for (const auto& [thing, shown] : before) {
        const auto now = after.find(thing);
        if (now == after.end())
            changes.insert(thing + " went");
        else if (now->second != shown)
            changes.insert(thing + " changed");
    }
    for (const auto& [thing, shown] : after)
        if (!before.contains(thing)) changes.insert(thing + " came");
    return changes;
}

std::string RandomPlayer::LongestWithoutWayOut() const {
    return fmt::format("{} gestures, {} of them taps that nothing followed, with {} open", mLongestStuck_.gestures,
                       mLongestStuck_.inert, Join(mLongestStuck_.windows, ", "));
}

void RandomPlayer::CheckStillness() {
    const std::vector<std::string> windows = WindowsThatHold(mOpen_);
    const Wallet& wallet = Running<Wallet>();
    if (Scenes::CurrentName() == kBattleScene || windows != mStill_.windows || wallet.mGold != mStill_.gold ||
        wallet.mDiamond != mStill_.gems) {
        mStill_ = {.windows = windows, .gold = wallet.mGold, .gems = wallet.mDiamond, .gestures = 0};
        return;
    }
    if (++mStill_.gestures < kLongestStill) return;
    const std::vector<std::string> drawn = WindowsThatHold(mGame_.OpenWindows());
    throw JourneyError(fmt::format("{} has held the top for {} gestures in {}, with {} open and nothing changing",
                                   drawn.empty() ? mTop_ : drawn.back(), mStill_.gestures, Scenes::CurrentName(),
                                   Join(windows, ", ")));
}

namespace window_families {

namespace {

constexpr const char* kOlder = "older";
/// The pretend platform's store and advertisement sheets stand in for the phone's own; they are none of the game's
/// windows, of either side.
constexpr const char* kPlatform = "platform";
/// The pop-ups that a window of either side opens for what it shows or grants: the cards of an item, of a piece of
/// equipment and of a player, the sheets of what was got, the common tip and the loading curtain. A claim in a pass
/// window that shows what it got has not reached an older window: these too are counted apart, on neither side.
constexpr const char* kShared = "shared";
constexpr std::string_view kSharedWindows[] = {
    "UI_Material_Popup",   "UI_Equip_Popup", "UI_PlayerInfo",  "UI_GotItem",
    "UI_GotItem_HaveDesc", "UI_CollectItem", "UI_Tips_Common", "UI_LoadingSpine",
};

/// The folders below Windows/ of each family of windows; the longest that a prefab's path begins with holds.
constexpr std::pair<std::string_view, std::string_view> kFolders[] = {
    {"Activities", "events"}, {"Holidays", "events"},  {"Draws", "events"},       {"Pass", "passes"},
    {"Vip", "passes"},        {"SignIn", "passes"},    {"Shop/Offers", "offers"}, {"Modes", "modes"},
    {"Pvp", "modes"},         {"Chat", "chat"},        {"Mail", "chat"},          {"Ranking", "chat"},
    {"Homeland", "homeland"}, {"Platform", kPlatform},
};

/// The windows of these families whose prefabs lie beside the older ones: the activities' adverts and the daily
/// activities window, the timed chest slots, the redeem code and the come-back key of the chests and draws, the
/// video-or-ticket prompt and the idle reward of the passes and rewards, the endless run's skill and plane choices,
/// and the epic box's claim.
constexpr std::pair<std::string_view, std::string_view> kFiledElsewhere[] = {
    {"UI_Adv_Activity", "events"},
    {"UI_Daily_Activities", "events"},
    {"UI_UnlockChest", "events"},
    {"UI_Tips_ChestSlotFilled", "events"},
    {"UI_RedeemCode_Popup", "events"},
    {"UI_ComeBack_ChestKey", "events"},
    {"UI_Video_AdOrTickets", "passes"},
    {"UI_Tips_VideoTicket_Lack", "passes"},
    {"UI_TimeReward", "passes"},
    {"UI_Tips_TimeReward", "passes"},
    {"UI_Endless_SelectSkill", "modes"},
    {"UI_Endless_SelectPlane", "modes"},
    {"UI_MainShop_ChestEquip_Claim", "offers"},
};

/// Window name to family, from the prefabs of the content.
const std::map<std::string, std::string>& Table() {
    static const std::map<std::string, std::string> table = [] {
        std::map<std::string, std::string> families;
        constexpr std::string_view kRoot = "Windows/";
        for (const std::string& path : Assets::List("Windows")) {
            const std::string_view inside = std::string_view(path).substr(kRoot.size());
            std::string_view family = kOlder;
            size_t longest = 0;
            for (const auto& [folder, name] : kFolders) {
                if (inside.starts_with(folder) && inside.size() > folder.size() && inside[folder.size()] == '/' &&
                    folder.size() > longest) {
                    family = name;
                    longest = folder.size();
                }
            }
            families[path.substr(path.rfind('/') + 1)] = std::string(family);
        }
        for (const auto& [window, family] : kFiledElsewhere) {
            const auto found = families.find(std::string(window));
            if (found != families.end()) found->second = std::string(family);
        }
        for (const std::string_view window : kSharedWindows) {
            const auto found = families.find(std::string(window));
            if (found != families.end()) found->second = kShared;
        }
        return families;
    }();
    return table;
}

}  // namespace

// The home base's windows all have an opener within reach; of the events, the offers, the passes and the chat, these
// have none: nothing shows or calls their opener, or only a player who returns after long away meets it.
constexpr std::string_view kNoTapOpens[] = {
    "UI_SpecialGift_Popup",
    "UI_SpecialGift2",
    "UI_OfferGift_SpecialOffer",
    "UI_OfferGift_PerfectEpic",
    "UI_OfferGift_UpgradeMaterial_Plane",
    "UI_OfferGift_SuperValue",
    "UI_ComeBack_Fighter",
    "UI_ComeBack_GlodFighter",
    "UI_OfferGift_LegendReappear",
    "UI_OfferGift_LevelPack",
    "UI_Vip",
    "UI_Vip_RemoveVideo",
    "UI_GemWheel_Rule",
    "UI_DailyReward",
    "UI_OfferGift_TotalPay",
    "UI_LoyaltyCard",
    "UI_LoyaltyCard_CN",
    // The ranking window shows the boss rush's boards itself.
    "UI_Ranking_BossRush",
    // The level fund is reached as a page of the events hub; nothing opens these two by name.
    "UI_OfferGift_LevelUp",
    "UI_OfferGift_PlanePromotion",
    // Nothing offers the equipment's material pack, and no flow posts a red envelope for a gift line to claim.
    "UI_OfferGift_UpgradeMaterial_Equip",
    "UI_Chat_Gift",
};

std::string Of(const std::string& window) {
    const auto found = Table().find(window);
    return found == Table().end() ? kOlder : found->second;
}

const std::vector<std::string>& Names() {
    static const std::vector<std::string> names = {"events", "passes", "offers", "modes", "chat", "homeland", kOlder};
    return names;
}

std::map<std::string, int> Sizes() {
    std::map<std::string, int> sizes;
    for (const auto& [window, family] : Table()) ++sizes[family];
    return sizes;
}

std::map<std::string, Reach> Sum(const std::map<std::string, int>& reached) {
    std::map<std::string, Reach> sums;
    for (const auto& [window, count] : reached) {
        Reach& reach = sums[Of(window)];
        reach.openings += count;
        ++reach.windows;
    }
    return sums;
}

bool NoTapOpens(std::string_view window) {
    return std::ranges::find(kNoTapOpens, window) != std::end(kNoTapOpens);
}

std::string Describe(const std::map<std::string, int>& reached) {
    const std::map<std::string, Reach> sums = Sum(reached);
    const std::map<std::string, int> sizes = Sizes();
    std::map<std::string, int> closed;
    for (const std::string_view window : kNoTapOpens) ++closed[Of(std::string(window))];
    const auto in = [](const auto& map, const std::string& key) {
        const auto found = map.find(key);
        return found == map.end() ? typename std::decay_t<decltype(map)>::mapped_type{} : found->second;
    };
    std::vector<std::string> parts;
    Reach wave;
    Reach older;
    // Of each side, the windows that a tap can open, and how many of them came at least once.
    int waveOpenable = 0;
    int olderOpenable = 0;
    for (const std::string& family : Names()) {
        const Reach reach = in(sums, family);
        const bool isOlder = family == kOlder;
        Reach& side = isOlder ? older : wave;
        side.openings += reach.openings;
        side.windows += reach.windows;
        (isOlder ? olderOpenable : waveOpenable) += in(sizes, family) - in(closed, family);
        parts.push_back(fmt::format("{} {} openings of {}/{} windows ({} that no tap opens), {:.1f} a window reached",
                                    family, reach.openings, reach.windows, in(sizes, family), in(closed, family),
                                    reach.windows ? static_cast<double>(reach.openings) / reach.windows : 0.));
    }
    parts.push_back(
        fmt::format("the pretend platform's sheets {} openings and the pop-ups of either side {}, on "
                    "neither side",
                    in(sums, kPlatform).openings, in(sums, kShared).openings));
    const auto share = [](double part, double whole) { return whole > 0 ? part / whole : 0.; };
    // The middle window of each side: a pop-up that every page opens is one window here, however often it came.
    std::vector<int> waveCounts;
    std::vector<int> olderCounts;
    int waveTapped = 0;
    int olderTapped = 0;
    for (const auto& [window, count] : reached) {
        const std::string family = Of(window);
        if (family == kPlatform || family == kShared) continue;
        (family == kOlder ? olderCounts : waveCounts).push_back(count);
        if (!NoTapOpens(window)) ++(family == kOlder ? olderTapped : waveTapped);
    }
    const auto middle = [](std::vector<int> counts) {
        if (counts.empty()) return 0.;
        std::ranges::sort(counts);
        const size_t half = counts.size() / 2;
        return counts.size() % 2 ? counts[half] : (counts[half - 1] + counts[half]) / 2.;
    };
    // Window for window: of each side, as many of its windows reached as the side that reached fewer has, the most
    // often reached first, and the middle of those. A side that reaches more windows, some of them once, is not
    // lowered by them as it is by the middle of all its windows reached; a window that a save keeps shut counts on
    // neither side.
    const size_t alike = std::min(waveCounts.size(), olderCounts.size());
    const auto mostReached = [alike](std::vector<int> counts) {
        std::ranges::sort(counts, std::greater{});
        counts.resize(alike);
        return counts;
    };
    const double waveLike = middle(mostReached(waveCounts));
    const double olderLike = middle(mostReached(olderCounts));
    parts.push_back(fmt::format(
        "this wave against the older: {:.2f} window for window (the middle of the {} most often reached of each side, "
        "{:.1f} openings against {:.1f}), {:.2f} of the openings, {:.2f} a window reached, {:.2f} the middle window "
        "reached ({:.1f} openings against {:.1f}); reached at least once, of the windows that a tap opens: {:.2f} of "
        "this wave's ({} of {}), {:.2f} of the older ({} of {})",
        share(waveLike, olderLike), alike, waveLike, olderLike, share(wave.openings, older.openings),
        share(share(wave.openings, wave.windows), share(older.openings, older.windows)),
        share(middle(waveCounts), middle(olderCounts)), middle(waveCounts), middle(olderCounts),
        share(waveTapped, waveOpenable), waveTapped, waveOpenable, share(olderTapped, olderOpenable), olderTapped,
        olderOpenable));
    return Join(parts, "; ");
}

}  // namespace window_families
