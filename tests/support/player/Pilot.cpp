#include "support/player/Pilot.h"

#include "battle/bullets/lasers/RayLaser.h"
#include "battle/bullets/lasers/shapes/BeamShape.h"
#include "battle/enemies/Enemy.h"
#include "battle/field/DropExp.h"
#include "battle/player/Player.h"
#include "battle/skills/PvpSkillItem.h"
#include "data/hangar/PlayerPlaneData.h"
#include "engine/core/scene/Scenes.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/renderers/LineRenderer.h"
#include "engine/ui/pointer/Pointers.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "support/KeepScreen.h"
#include "support/player/Journey.h"
#include "ui/battle/UI_SelectSkill.h"
#include "ui/battle/endless/UI_Endless_SelectPlane.h"
#include "ui/battle/endless/UI_Endless_SelectSkill.h"
#include "ui/battle/supply/UI_Supply.h"
#include "ui/battle/wheel/UI_LuckyWheel.h"

namespace {

/// Frames between two looks round the whole field.
constexpr int kFramesPerLook = 5;
/// Frames that the plane may stay where it is, with the finger down, before the finger is lifted.
constexpr int kFramesBeforeRetouch = 60;
constexpr float kSideStep = 0.6f;
/// In world units.
constexpr float kStride = 0.12f;
constexpr float kSight = 1.4f;
constexpr float kSafeDistance = 0.7f;
constexpr float kHomeHeight = 1.1f;
constexpr float kEdgeMargin = 0.25f;
/// How much further from its goal the plane will go to avoid one certain hit.
constexpr float kFear = 12.f;

/// The enemy's shots that nothing of the player's stops, which are its beams.
constexpr int kEnemyBeamLayer = 23;
constexpr LayerBits kThreats = MaskOfLayer(BattleLayer::eEnemy) | MaskOfLayer(BattleLayer::eEnemyNormalBullet) |
                               MaskOfLayer(BattleLayer::eEnemyCanCollideBullet);

/// A straight piece of an enemy's beam, or of the way that a growing beam will take.
struct BeamPiece {
    Vec2 from;
    Vec2 to;
    float halfWidth;

    float DistanceTo(Vec2 place) const {
        const Vec2 along = to - from;
        const float length2 = glm::dot(along, along);
        const float t = length2 > 0.f ? Clamp01(glm::dot(place - from, along) / length2) : 0.f;
        return std::max(glm::distance(place, from + t * along) - halfWidth, 0.f);
    }
};

bool IsThreatLayer(int layer) {
    return layer == kEnemyBeamLayer || (MaskOfLayer(layer) & kThreats) != 0;
}

/// The lasers on the threats' layers below the node, in the order of a search of the scene. Only the parts of nodes on
/// those layers are cast: the pilot looks every frame, and a cast of every part of the scene, menus and all, costs
/// about a fourth of the game's own frame.
void CollectThreateningLasers(const Node& node, std::vector<Handle<Laser>>& found) {
    if (IsThreatLayer(node.Layer())) {
        for (Component* component : node.Components()) {
            if (auto* laser = dynamic_cast<Laser*>(component)) found.emplace_back(laser);
        }
    }
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        if (child->IsActiveSelf()) CollectThreateningLasers(*child, found);
    }
}

/// A beam has no collider of its own to be found near the plane, so it is seen as what it draws.
std::vector<BeamPiece> EnemyBeams() {
    std::vector<Handle<Laser>> lasers;
    for (const Handle<Node>& top : Scenes::Tops()) {
        if (top->IsActive()) CollectThreateningLasers(*top, lasers);
    }
    std::vector<BeamPiece> pieces;
    for (const Handle<Laser>& laser : lasers) {
        for (const Handle<LineRenderer>& line : laser->GetNode().GetComponentsInChildren<LineRenderer>()) {
            if (!line->IsEnabled()) continue;
            const std::vector<Vec3> path = line->WorldPath();
            const float halfWidth = 0.5f * std::max(line->startWidth, line->endWidth);
            for (size_t i = 1; i < path.size(); ++i) pieces.push_back({path[i - 1], path[i], halfWidth});
        }
        // A ray grows until it meets something, so its whole way is to be kept clear.
        if (laser.As<RayLaser>()) {
            const Vec2 from = laser->GetNode().Position();
            pieces.push_back(
                {from, from + BeamShape::kCastLength * laser->Direction(), 0.5f * laser->Line().startWidth});
        }
    }
    return pieces;
}

/// Where the finger may come down to take the plane: on it, or a little beside it.
constexpr std::array kFingerOffsets = {Vec2(0.f), Vec2(-kSideStep, kSideStep), Vec2(kSideStep, kSideStep),
                                       Vec2(-kSideStep, -kSideStep), Vec2(kSideStep, -kSideStep)};

/// The offset from the plane at which the finger comes down on the screen and on no button, such as the HUD's pause
/// button above a plane in a top corner: the preferred one if it is free.
Vec2 FreeOffset(const Camera& camera, Vec2 plane, Vec2 preferred) {
    const Rect screen = Rect::FromCorners(Vec2(0.f), camera.PixelSize());
    const auto isFree = [&](Vec2 offset) {
        const Vec2 point = camera.WorldToScreen(Vec3(plane + offset, 0.f));
        return screen.Contains(point) && !Pointers::ClickTarget(point);
    };
    if (isFree(preferred)) return preferred;
    const auto free = std::ranges::find_if(kFingerOffsets, isFree);
    return free != kFingerOffsets.end() ? *free : preferred;
}

Rect Field() {
    const CurrentBattle& battle = Manager<CurrentBattle>();
    return Rect::FromCorners({battle.mMaxLeftScreenX_, battle.mMinScreenY_ + kEdgeMargin},
                             {battle.mMaxRightScreenX_, battle.mMaxScreenY_});
}

template <class T>
std::optional<Vec2> NearestOnField(Vec2 from) {
    std::optional<Vec2> nearest;
    for (const Handle<T>& candidate : Scenes::FindAll<T>()) {
        const Vec2 at = candidate->GetNode().Position();
        if (Field().Contains(at) && (!nearest || glm::distance(at, from) < glm::distance(*nearest, from))) nearest = at;
    }
    return nearest;
}

}  // namespace

void Pilot::Fly() {
    mByTouch_ ? AnswerSuppliesAndWheelsByTouch() : AnswerSuppliesAndWheels();
    const Handle<Player> plane = Player::Current();
    const Handle<Camera> camera = Camera::Main();
    // A choice of skills can open while the plane still takes the finger.
    const bool isChoosing = static_cast<bool>(UI_Manager::Find<UI_SelectSkill>()) ||
                            static_cast<bool>(UI_Manager::Find<UI_Endless_SelectSkill>()) ||
                            static_cast<bool>(UI_Manager::Find<UI_Endless_SelectPlane>());
    // While the plane still flies in from below the field, the game takes no finger yet, and a finger put down then
    // would be taken only at its first move, one step off the plane: a player waits for it to arrive.
    const bool isArriving = plane && plane->GetNode().Position().y < Manager<CurrentBattle>().mMinScreenY_;
    if (!plane || !camera || !plane->mIsPlayerCanControl_ || isChoosing || isArriving) {
        mTouching_ = false;
        mGame_.LiftFinger();
        return TakeOfferedSkill();
    }

    // The finger goes down on the plane itself, so that from then on the plane flies to wherever the finger is. A
    // lesson or a window may have lifted it meanwhile, or taken the touch for itself: then the plane stays put, and a
    // player lifts the finger and puts it down on the plane again.
    Vec2 to = plane->GetNode().Position();
    mStillFrames_ = to == mLastPlace_ ? mStillFrames_ + 1 : 0;
    mLastPlace_ = to;
    if (mStillFrames_ >= kFramesBeforeRetouch && mTouching_) {
        // The plane follows the finger's moves, so the finger can come down beside it, where no button is.
        mGame_.LiftFinger();
        mStillFrames_ = 0;
        mFingerOffset_ = mFingerOffset_ == Vec2(0.f) ? Vec2(to.x > 0.f ? -kSideStep : kSideStep, kSideStep) : Vec2(0.f);
    }
    if (!mGame_.IsFingerDown()) {
        mTouching_ = false;
        mFingerOffset_ = FreeOffset(*camera, to, mFingerOffset_);
    }
    if (!mTouching_ || Time::FrameCount() % kFramesPerLook == 0)
        mGoal_ = mReckless_ ? NearestOnField<Enemy>(to).value_or(to) : ChooseGoal(to);
    if (std::exchange(mTouching_, true)) {
        const Vec2 way = mGoal_ - to;
        to = !mReckless_                   ? ChooseStep(to, mGoal_)
             : glm::length(way) <= kStride ? mGoal_
                                           : to + kStride * glm::normalize(way);
    }
    mGame_.PutFinger(camera->WorldToScreen(Vec3(to + mFingerOffset_, 0.f)));
}

void Pilot::AnswerSuppliesAndWheels() {
    if (const auto supply = UI_Manager::Find<UI_Supply>()) {
        if (supply->Angel()->GetNode().IsActive()) supply->Angel()->Choose(0);
        if (supply->Devil()->GetNode().IsActive()) supply->Devil()->Refuse();
        if (supply->Master()->GetNode().IsActive()) supply->Master()->Decline();
    }
    if (const auto wheel = UI_Manager::Find<UI_LuckyWheel>()) {
        wheel->Type() == LuckyWheelType::TTT_ad ? wheel->Leave() : wheel->StartFreeSpin();
    }
}

void Pilot::AnswerSuppliesAndWheelsByTouch() {
    // A button that takes no touch yet, while its window comes in, is tried again at the next frame. A tap runs the
    // game on, and may close the window that was looked at, so one tap is all that a frame answers.
    const auto tapIfReachable = [&](std::string_view name) {
        const auto found = Journey::FindAll(name);
        if (found.empty() || !Pointers::FindReachablePoint(*found.front())) return false;
        mGame_.LiftFinger();
        mGame_.Tap(name);
        return true;
    };
    if (const auto supply = UI_Manager::Find<UI_Supply>()) {
        // The angel's first skill is on the cell copied from the prefab's, whose own shows the second.
        if (const auto angel = supply->Angel(); angel->GetNode().IsActive()) {
            const Handle<Bg_Skill_Item_NSAComponent> copy = angel->Bg_Skill_Item_N2;
            if (!copy || !copy->GetNode().IsActive()) {
                if (tapIfReachable("UI_Supply/NomarlSupply/Bg_Skill_Item_N")) return;
            } else if (const std::optional<Vec2> point = Pointers::FindReachablePoint(copy->GetNode())) {
                mGame_.LiftFinger();
                return mGame_.TapAt(*point);
            }
        }
        if (supply->Devil()->GetNode().IsActive() && tapIfReachable("UI_Supply/ArmsDealers/Btn_Refuse")) return;
        if (supply->Master()->GetNode().IsActive() && tapIfReachable("UI_Supply/VideoSupply/Btn_Close")) return;
    }
    // A spin asks the server first: one tap, and then the wheel is left to turn. When the answer failed, the wheel
    // stays unturned and its button takes a touch again once the game has stopped waiting, and the player taps it
    // again after a look, a few times at most.
    if (const auto wheel = UI_Manager::Find<UI_LuckyWheel>(); wheel && wheel == mAnsweredWheel_ && !wheel->HasSpun()) {
        const std::string_view name =
            wheel->Type() == LuckyWheelType::TTT_ad ? "UI_LuckyWheel/Btn_VideoStart" : "UI_LuckyWheel/Btn_Start";
        const auto found = Journey::FindAll(name);
        const auto button = found.empty() ? Handle<Button>() : found.front()->GetComponent<Button>();
        const bool offered = button && button->IsInteractable() && Pointers::FindReachablePoint(*found.front()) &&
                             !mGame_.IsOpen("UI_Tips_Network_Connect");
        mWheelIdleFrames_ = offered ? mWheelIdleFrames_ + 1 : 0;
        if (mWheelIdleFrames_ > kReadingFrames && mWheelTapsAgain_ < kMostWheelTapsAgain && tapIfReachable(name)) {
            ++mWheelTapsAgain_;
            mWheelIdleFrames_ = 0;
        }
        return;
    }
    if (const auto wheel = UI_Manager::Find<UI_LuckyWheel>(); wheel && wheel != mAnsweredWheel_) {
        const bool paid = wheel->Type() == LuckyWheelType::TTT_ad;
        if (paid && sPaidSpins_ > 0) {
            // The player reads the wheel first, once it has come in, and then watches the video that it asks for,
            // which the flight's own answer to the store's advertisement does.
            if (wheel != mReadWheel_) mReadWheel_ = wheel, mReadingFrames_ = 0;
            if (++mReadingFrames_ == kReadingFrames) KeepScreen("Pilot_PaidWheel");
            if (mReadingFrames_ > kReadingFrames && tapIfReachable("UI_LuckyWheel/Btn_VideoStart")) {
                --sPaidSpins_;
                mAnsweredWheel_ = wheel;
                mWheelTapsAgain_ = mWheelIdleFrames_ = 0;
            }
        } else if (tapIfReachable(paid ? "UI_LuckyWheel/Btn_Back" : "UI_LuckyWheel/Btn_Start")) {
            mAnsweredWheel_ = wheel;
            mWheelTapsAgain_ = mWheelIdleFrames_ = 0;
        }
    }
}

void Pilot::TakeOfferedSkill() {
    const auto windows = UI_Manager::GetInstance();
    const Handle<Node> window = windows ? windows->GetWindow("UI_SelectSkill") : nullptr;
    const auto cell = window ? window->GetComponentInChildren<Bg_Skill_ItemSAComponent>() : nullptr;
    // The reels have stopped once the cells take a touch.
    if (cell && cell->mButton->IsInteractable()) mGame_.Tap("UI_SelectSkill/Bg_Skill_Item");
    // The four cards before an endless battle, one free card a look.
    if (const auto choice = UI_Manager::Find<UI_Endless_SelectSkill>();
        choice && Time::FrameCount() % kFramesPerLook == 0 && choice->Chosen().size() < choice->Slots().size()) {
        for (const auto& card : choice->Cells()) {
            if (!card || card->IsSelected || !card->GetNode().IsActive()) continue;
            if (const std::optional<Vec2> point = Pointers::FindReachablePoint(card->SrcType->GetNode())) {
                mGame_.TapAt(*point);
                break;
            }
        }
    }
    // A lost plane ends the run, unless the pilot means to fly another: then it takes the first that may fly, once
    // the choice takes a touch, and confirms it.
    const auto planes = UI_Manager::Find<UI_Endless_SelectPlane>();
    if (planes && sPlaneChanges_ > 0) {
        const auto usable = std::ranges::find_if(planes->Cells(), [](const auto& cell) {
            return cell && cell->IsCanUse() && cell->PlaneData() && cell->PlaneData()->mGotTag_;
        });
        if (usable != planes->Cells().end()) {
            const std::vector<Handle<Node>> confirm = Journey::FindAll("UI_Endless_SelectPlane/Btn_Select");
            if (!confirm.empty() && confirm.front()->IsActive() && Pointers::FindReachablePoint(*confirm.front())) {
                mGame_.Tap("UI_Endless_SelectPlane/Btn_Select");
                --sPlaneChanges_;
            } else if (const std::optional<Vec2> point = Pointers::FindReachablePoint((*usable)->GetNode())) {
                mGame_.TapAt(*point);
            }
            return;
        }
    }
    if (planes && !Journey::FindAll("UI_Endless_SelectPlane/Btn_Close").empty()) {
        mGame_.Tap("UI_Endless_SelectPlane/Btn_Close");
    }
}

bool Pilot::FlyUntil(const std::function<bool()>& condition, double limitSeconds) {
    // A request of the battle that the link lost asks to be sent again, a few times at most, as a person would.
    constexpr int kMostAnswers = 4;
    int answers = 0;
    for (const double deadline = Time::RealNow() + limitSeconds; !condition(); Fly()) {
        if (Time::RealNow() >= deadline) return false;
        if (answers < kMostAnswers && mGame_.AnswerNetworkError()) ++answers;
        // The error window paused the battle: once it is answered, the player flies on.
        if (answers > 0 && !mGame_.IsOpen("UI_Tips_Network_Error")) {
            const std::vector<Handle<Node>> resume = Journey::FindAll("UI_Pause/Btn_Continue");
            if (const auto point = resume.empty() ? std::nullopt : Pointers::FindReachablePoint(*resume.front()))
                mGame_.TapAt(*point);
        }
    }
    return true;
}

Vec2 Pilot::ChooseGoal(Vec2 plane) const {
    if (mTakesCards_) {
        if (const auto card = NearestOnField<PvpSkillItem>(plane)) return *card;
    }
    if (const auto gem = NearestOnField<DropExp>(plane)) return *gem;
    return {NearestOnField<Enemy>(plane).value_or(Vec2(0.f)).x, Field().y + kHomeHeight};
}

Vec2 Pilot::ChooseStep(Vec2 plane, Vec2 goal) {
    std::array<Handle<Collider2D>, 48> near;
    const std::span threats(near.data(), Physics2D::OverlapCircle(plane, kSight, kThreats, near));
    const std::vector<BeamPiece> beams = EnemyBeams();
    const auto cost = [&](Vec2 place) {
        float sum = glm::distance(place, goal) + (Field().Contains(place) ? 0.f : kFear);
        const auto fear = [&](float distance) {
            const float closeness = Clamp01(1.f - distance / kSafeDistance);
            sum += kFear * closeness * closeness;
        };
        for (const Handle<Collider2D>& threat : threats) fear(glm::distance(threat->ClosestPoint(place), place));
        for (const BeamPiece& beam : beams) fear(beam.DistanceTo(place));
        return sum;
    };

    constexpr int kDirections = 8;
    Vec2 best = plane;
    for (int i = 0; i < kDirections; ++i) {
        const float angle = 2 * kPi * static_cast<float>(i) / kDirections;
        const Vec2 place = plane + kStride * Vec2(std::cos(angle), std::sin(angle));
        if (cost(place) < cost(best)) best = place;
    }
    return best;
}
