#include "battle/field/DropExp.h"

#include "battle/field/PickupMotion.h"
#include "battle/objects/PooledEffect.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/render/renderers/TrailRenderer.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/BattleWindows.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/HudFlights.h"
#include "game/flow/effects/PlaneEffects.h"
#include "game/flow/effects/ShowCanvas.h"
#include "game/flow/show/GamePause.h"
#include "game/session/DelayedActions.h"
#include "game/session/ServerRequests.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerSettings.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"

namespace {

constexpr Vec3 kTilt{20.f, 0.f, 0.f};
constexpr Color kBonusColor{1.f, 1.f, 0.f};
constexpr float kFirstScale = 0.2f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kLeastReachSquared = 0.02286f;
constexpr float kHomingSpeed = 8.f;
constexpr Vec3 kTipScale{0.6f, 0.6f, 1.f};
constexpr float kResumeSeconds = 0.6f;
/// What the lesson's words must leave in sight: the level, the skills taken, the pause button and a boss's health.
constexpr std::string_view kHudWindow = "UI_InGame";
constexpr std::string_view kHudTop[] = {"PlayerInfo", "LevelExp_ItemList", "BtnPause", "BossHP"};
/// In the words' own units, between them and a side of the screen.
constexpr float kWordsMargin = 24.f;

// Scattering.
constexpr float kSideMargin = 0.72f;
constexpr float kBottomMargin = 1.44f;
constexpr float kTopMargin = 1.8f;
constexpr float kGapToPlane = 0.072f;
constexpr float kSecondsPerUnit = 0.1f;
constexpr float kSettleSeconds = 0.1f;

/// Gems come four at a time, and each is taken with its own effect.
constexpr int kEffectsAhead = 4;
// The sway runs through one period of a sine and back.
constexpr int kSwayStart = 90;
constexpr int kSwayEnd = 450;
constexpr float kSwayPerFrame = 0.0072f;

bool IsStageOf(StageType type) {
    const auto stage = Manager<CurrentBattle>().CurrentStage();
    return stage && stage->mStageType_ == type;
}

Routine ChooseSkill() {
    const Handle<Node> window = OpenBattleWindow("UI_SelectSkill");
    if (!window) co_return;
    Time::SetScale(0.f);
    BattleScreen().ShowSkillChoice(*window, Running<BattleLevel>().mPlayerLevelInBattleScene_++);
    co_await UntilDestroyed(window);
    Manager<GamePause>().PauseGame(false, kResumeSeconds, Ease::eOutSine);
}

void RefreshGemCount() {
    UI_Manager::Refresh("UpdateBattleUI_ExpCount");
}

void OnReachedBar() {
    // On a scroll map each gem is a level.
    if (IsStageOf(StageType::eScrollMap)) facets::CurrentManager().StartRoutine(ChooseSkill());
    if (IsStageOf(StageType::eNormalWave)) UI_Manager::Refresh("UpdateBattleUI_ExpStatusChanged", "Add");
    RefreshGemCount();
}

constexpr std::string_view kTipPrototype = "Item_Tutorial";

/// Shapes the lesson's words and builds their mesh now, in the frame of the kill that drops the crystal, which is a
/// heavy one anyway: the frame that first shows them, once the crystal has settled, then only places them. Their
/// letters, drawn ahead while the stage opened, go onto the atlas with the mesh and no sooner, as at their size they
/// open a page of it that a boss fight's texts then spread over.
void WarmWords(const Node& words) {
    const auto text = words.GetComponent<Text>();
    const auto label = words.GetComponent<LocalizerUITextGUI>();
    if (!text || !label) return;
    const std::string said = label->GetLocalizeredText();
    // The label puts the same words in when it is first shown, which keeps this shape.
    text->SetText(said);
    // A run that nobody sees leaves the mesh for whatever asks for it.
    if (Engine::Draws()) std::ignore = text->GetMesh();
}

}  // namespace

void DropExp::OnCreate() {
    // The gems are kept ahead of a battle's kills; so is what taking them shows, made over the next frames so that a
    // gem made during a fight does not make its effects in the same frame.
    PoolManager::GetInstance()->KeepAheadSoon(mEffect_, kEffectsAhead);
}

void DropExp::DrawLessonAhead() {
    if (Manager<TutorialFlags>().mGetDropExpTeachTag_) return;
    const Handle<Node> tip = PooledEffect::Prototype(kTipPrototype);
    const Handle<Node> words = tip ? tip->Find("Words") : nullptr;
    const auto text = words ? words->GetComponent<Text>() : nullptr;
    const auto label = words ? words->GetComponent<LocalizerUITextGUI>() : nullptr;
    if (text && label) text->DrawGlyphsAhead(label->GetLocalizeredText());
}

void DropExp::Init(Vec3 position, bool isChangeColor) {
    Node& node = GetNode();
    Tweens::WithId(node).Kill();
    node.SetEuler(kTilt);
    node.SetPosition({position.x, position.y, 0.f});
    node.SetLocalScale(Vec3(kFirstScale));
    mTargetTransform_ = plane::GetNode();
    mIsFirstTeachTag_ = !Manager<TutorialFlags>().mGetDropExpTeachTag_;
    mIsAutoPickup_ = Running<PlayerSettings>().mIsAutoPickupTag_ && !mIsFirstTeachTag_;

    if (mIsAutoPickup_) {
        mCurStatus_ = Status::eFloating;
        Tween(this).Scale(node, 1.f, kGrowSeconds).SetId(node);
    } else {
        Scatter();
    }
    SetTrail(true);
    if (mIsFirstTeachTag_) Teach();
    Manager<DelayedActions>().PushActionNextFrame([gem = mRenderer_, color = isChangeColor ? kBonusColor : kWhite] {
        if (gem) gem->Properties().SetColor(MaterialProperties::kColor, color);
    });
}

Vec3 DropExp::ChooseRestingPoint() const {
    const CurrentBattle& field = Manager<CurrentBattle>();
    const Vec2 most{field.mMinRightScreenX_ - kSideMargin, field.mMaxScreenY_ - kTopMargin};
    Vec3 point{Random::Range(field.mMinLeftScreenX_ + kSideMargin, most.x),
               Random::Range(field.mMinScreenY_ + kBottomMargin, most.y), 0.f};
    if (!mTargetTransform_) return point;

    // Not right under the plane, where it would be gone before it is seen.
    const Vec3 plane = mTargetTransform_->Position();
    if (std::abs(point.x - plane.x) > mRadius_ || std::abs(point.y - plane.y) > mRadius_) return point;
    const float gap = mRadius_ + kGapToPlane;
    point.x = plane.x + gap > most.x ? plane.x - gap : plane.x + gap;
    point.y = plane.y + gap > most.y ? plane.y - gap : plane.y + gap;
    return point;
}

void DropExp::Scatter() {
    Node& node = GetNode();
    mCurStatus_ = Status::eNone;
    const Vec3 rest = ChooseRestingPoint();
    const float seconds = glm::distance(node.Position(), rest) * kSecondsPerUnit;
    Tween(this)
        .Append(Tween(this).Move(node, rest, seconds).SetEase(mEase1_))
        .Join(Tween(this).Scale(node, 1.f, seconds))
        .AppendInterval(kSettleSeconds)
        .AppendCallback([this] {
            mCurStatus_ = Status::eFloating;
            SetTrail(false);
        })
        .SetId(node);
}

void DropExp::Update() {
    const float dt = Time::Delta();
    if (dt == 0.f) return;
    if (!mIsAutoPickup_ && !mIsFirstTeachTag_ && Running<PlayerSettings>().mIsAutoPickupTag_) StartHoming();
    if (mCurStatus_ != Status::eFloating) return;

    Node& node = GetNode();
    node.SetLocalRotation(node.LocalRotation() * AngleAxis(dt * mRotateSpeed_, mRotateAxis_));
    if (IsNearPlane(node, std::max(mRadius_ * mRadius_, kLeastReachSquared))) return Take();

    if (!mIsAutoPickup_) {
        Sway();
        PlaceTip();
    } else if (mTargetTransform_) {
        const Vec3 goal{Vec2(mTargetTransform_->Position()), node.Position().z};
        node.SetPosition(MoveTowards(node.Position(), goal, kHomingSpeed * dt));
    }
}

void DropExp::StartHoming() {
    mIsAutoPickup_ = true;
    mCurStatus_ = Status::eFloating;
    SetTrail(true);
    Tweens::WithId(GetNode()).Kill();
    GetNode().SetLocalScale(Vec3(1.f));
}

void DropExp::Sway() {
    const Vec2 step{std::sin(angleTime * kDegToRad) * kSwayPerFrame, moveSpeed_};
    GetNode().SetPosition(Vec3(Vec2(GetNode().Position()) + step * Time::Delta() * 60.f, 0.f));

    angleTime += angleAdd;
    if (angleTime >= kSwayStart && angleTime <= kSwayEnd) return;
    angleAdd = -angleAdd;
    moveSpeed_ = -moveSpeed_;
    angleTime += 2 * angleAdd;
}

void DropExp::Take() {
    PooledEffect::Place(mEffect_, plane::GetNode()->Position());
    Manager<PlaneEffects>().ShowGetExpEffect();
    if (IsStageOf(StageType::eScrollMap)) Manager<PlaneEffects>().ShowLevelUpPlayerEffect();

    BattleDrops& drops = Running<BattleDrops>();
    drops.RemoveDropExpFromSetAndAddDropGoldInBattleScene(this);
    if (Manager<CurrentBattle>().IsMode(GameModeType::eEndlessMode)) {
        Manager<HudFlights>().CreateExpFlyEffectAddToCanvas3(GetNode(), RefreshGemCount);
    } else {
        Manager<HudFlights>().CreateExpFlyEffectAddToCanvas2(GetNode(), OnReachedBar);
    }
    if (drops.GetRegisterDropExpObjectCountInBattleScene() == 0) {
        drops.ColletAllDropGoldObject();
        drops.CollectAllDropItemObject();
    }
}

void DropExp::SetTrail(bool on) {
    mTrail_->Clear();
    mTrail_->SetEnabled(on);
}

void DropExp::Teach() {
    teachTips_ = show_canvas::Take(PooledEffect::Prototype(kTipPrototype), GetNode());
    if (teachTips_) {
        teachTips_->SetActive(false);
        teachTips_->SetLocalScale(kTipScale);
        // The menu's pointers are copies of the same template with its words hidden, and may come back from a pool.
        if (const Handle<Node> words = teachTips_->Find("Words")) {
            words->SetActive(true);
            WarmWords(*words);
        }
    }
    Manager<TutorialFlags>().mGetDropExpTeachTag_ = true;
    SaveSection(ArchiveSection::eOtherInfo);
    if (*SessionFlags::IsUseTcp) Server().UpdateTeachVars();
    analytics::TrackOwnEvent("Funnel_teach_crystal");
}

void DropExp::PlaceTip() {
    if (!teachTips_) return;
    teachTips_->SetLocalPosition(show_canvas::PointOf(GetNode()));
    teachTips_->SetActive(true);
    KeepWordsClear();
}

void DropExp::KeepWordsClear() {
    const Handle<Node> words = teachTips_->Find("Words");
    const Handle<Node> canvas = show_canvas::Get();
    if (!words || !canvas) return;
    if (!mWordsAbove_) mWordsAbove_ = words->LocalPosition();
    Vec3 place = *mWordsAbove_;
    if (mWordsBelow_) place.y = -place.y;
    words->SetLocalPosition(place);
    UiRect& rect = UiRect::Of(*words);
    // A gem near the top would put its words over the level and the skills taken: they go under it then, for good,
    // so that its sway does not make them jump back and forth.
    if (!mWordsBelow_ && CoversHud(rect.ScreenRect())) {
        mWordsBelow_ = true;
        place.y = -place.y;
        words->SetLocalPosition(place);
    }
    // Near a side, the words slide inwards to stay whole on the screen.
    const Rect screen = UiRect::Of(*canvas).ScreenRect();
    const Rect shown = rect.ScreenRect();
    const float margin = kWordsMargin * shown.width / rect.Width();
    const float push = std::max(0.f, screen.x + margin - shown.x) -
                       std::max(0.f, shown.x + shown.width - (screen.x + screen.width - margin));
    if (push != 0.f && shown.width > 0.f) {
        place.x += push * rect.Width() / shown.width;
        words->SetLocalPosition(place);
    }
}

bool DropExp::CoversHud(const Rect& words) {
    const Handle<Node> hud = UI_Manager::GetInstance()->GetWindow(kHudWindow);
    if (!hud) return false;
    for (const std::string_view name : kHudTop) {
        const Handle<Node> part = hud->FindDescendant(name);
        if (part && part->IsActive() && UiRect::Of(*part).ScreenRect().Overlaps(words)) return true;
    }
    return false;
}

void DropExp::RemoveTip() {
    if (teachTips_) {
        // A copy of the template may be used again, by the menu's pointers too.
        const Handle<Node> words = teachTips_->Find("Words");
        if (words && mWordsAbove_) words->SetLocalPosition(*mWordsAbove_);
        teachTips_->Destroy();
    }
    teachTips_ = nullptr;
    mWordsAbove_.reset();
    mWordsBelow_ = false;
}

REGISTER_CLASS(DropExp, Component, mRotateSpeed_, mRotateAxis_, mEase1_, mRadius_, mEffect_, mRenderer_, mTrail_);
