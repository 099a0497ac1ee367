/*
 * Runs the battle HUD from its start to its disposal. StartUp waits briefly, subscribes to the
 * battle's events, arranges the nodes for the stage and then for the mode, and sets mInitFinish_,
 * which lets Update begin its timed work. From then on events change labels, bars and state icons,
 * while Update steps the clocks, the trail behind the boss's bar, the blinding and the missile
 * rain through timers that the event handlers also set. Event arguments come as text, so numbers
 * pass through ParseFloat first, and text that fails there is dropped or replaced with a neutral
 * value.
 */
#include "ui/battle/hud/UI_InGame.h"

#include "battle/player/Player.h"
#include "data/items/ItemData.h"
#include "data/items/ItemType.h"
#include "data/skills/PlatformSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/drops/CollectedItems.h"
#include "game/flow/score/BattleScore.h"
#include "game/flow/show/GameSounds.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/StageRecords.h"
#include "game/state/PlayerSettings.h"
#include "game/state/battle/BattleDrops.h"
#include "game/state/battle/BattleLevel.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/Mailbox.h"
#include "protocol/common/Activities.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Item.h"
#include "ui/menu/tips/UI_Dialog.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

// StartUp lets this many frames pass before it touches a node or subscribes to an event.
constexpr int kStartFrames = 2;
constexpr float kPauseButtonSeconds = 2.8f;
constexpr float kBossBarSeconds = 0.3f;
constexpr float kBossBarDelaySeconds = 2.f;
constexpr float kLevelUpRedrawSeconds = 1.f;
constexpr int kWorldBossActivity = 5;
constexpr int64_t kSecondsPerDay = 86400;
// Chests of the endless run: item rows 21 and 22.
constexpr int kBronzeChestKey = CollectedItems::ItemKey(11, 21);
constexpr int kGoldChestKey = CollectedItems::ItemKey(11, 22);
// The homeland's round.
constexpr float kRoundSeconds = 90.f;
constexpr float kRoundWarningSeconds = 30.f;
constexpr float kAddTimeSlide = 350.f;
constexpr float kBlindScale = 3.f;
constexpr float kMissileRainSeconds = 20.f;
constexpr float kBlindPauseSeconds = 10.f;
constexpr Color kWarningRed{1.f, 0.302f, 0.427f, 1.f};

CurrentBattle& Battle() {
    return Manager<CurrentBattle>();
}

std::shared_ptr<StageData> Stage() {
    return Battle().CurrentStage();
}

ActivityType StageKind() {
    const auto stage = Stage();
    return stage ? stage->mActivityType_ : ActivityType::eNormal;
}

bool IsWorldBossStage() {
    return StageKind() == ActivityType::eWorldBoss;
}

bool IsBossRushStage() {
    return StageKind() == ActivityType::eBossRush;
}

/// Minutes, seconds and milliseconds: 01:05:250.
std::string ClockText(float seconds) {
    // Counts in whole milliseconds: 65.25 becomes 65250, which splits into 1 minute, 5 seconds and
    // 250. Minutes wrap at 60, so a full hour reads 00:00:000, and a negative time reads as zero.
    const int total = static_cast<int>(std::max(seconds, 0.f) * 1000.f);
    return Format("{0:00}:{1:00}:{2:000}", total / 60000 % 60, total / 1000 % 60, total % 1000);
}

std::string HoursText(float seconds) {
    return Calendar::FormatTimeHMS(static_cast<int32_t>(std::max(seconds, 0.f)));
}

// The number must reach the end of the text: "12" passes, while "12a" gives nothing. std::stof
// throws on empty text and on values out of range, and the catch turns both into nothing, so a
// malformed event can't throw into its sender.
std::optional<float> ParseFloat(std::string_view text) {
    try {
        size_t used = 0;
        const float value = std::stof(std::string(text), &used);
        return used == text.size() ? std::optional(value) : std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void Bg_ExpItemSAComponent::Show(bool show) {
    if (ExpItem) ExpItem->SetActive(show);
}

bool Bg_ExpItemSAComponent::IsShow() const {
    return ExpItem && ExpItem->IsActiveSelf();
}

REGISTER_CLASS(Bg_ExpItemSAComponent, Component);

// Asks the window manager on each call and keeps no pointer, so the result is null when the HUD
// isn't open.
Handle<UI_InGame> UI_InGame::Find() {
    const auto windows = UI_Manager::GetInstance();
    const Handle<Node> window = windows ? windows->GetWindow(kName, UILayer::kCommon) : nullptr;
    return window ? window->GetComponent<UI_InGame>() : nullptr;
}

// A layout may lack a node, so the arranging code below can name nodes without testing them first.
void UI_InGame::SetActive(const View<Node>& node, bool active) {
    if (node) node->SetActive(active);
}

void UI_InGame::Init() {
    analytics::TrackEvent("UI_InGame", "1");
    StartRoutine(StartUp());
}

// The order matters. The events are bound before the layout is arranged, and the three arranging
// steps (ArrangeForStage, InitWhenBattleStart, ArrangeForMode) partly set the same nodes, so the
// last one to touch a node decides whether it shows.
Routine UI_InGame::StartUp() {
    for (int frame = 0; frame < kStartFrames; ++frame) co_await NextFrame();
    sIsExist = true;
    Running<PlayerSettings>().mIsAutoPickupTag_ = true;
    // Taken before the first blinding scales the hole, because EndBlinding shrinks it back to this
    // value.
    if (BarttleBlindHole) mBlindSpriteSrcScale_ = BarttleBlindHole->LocalScale();
    mBlindWiateTime_ = static_cast<float>(Random::Range(5, 7));
    mWiateMissileT_ = static_cast<float>(Random::Range(1, 3));
    ListenToBattle();
    if (KeloSdk::Instance().HasNotch()) {
        // The shift is added to the present position, so it must be applied once per window: a
        // second pass would push the nodes down again.
        const Vec3 down{0.f, -Manager<MainMenuFlags>().mNotchAdaptY_, 0.f};
        for (Node* node : {PlayerInfo.Get(), BtnPause ? &BtnPause->GetNode() : nullptr, Score.Get(),
                           BossHP_FillArea ? &BossHP_FillArea->GetNode() : nullptr, Combo ? &Combo->GetNode() : nullptr,
                           BossRush_Time.Get(), Buff.Get(), Bg_1p.Get(), Bg_2p.Get()}) {
            if (node) node->SetLocalPosition(node->LocalPosition() + down);
        }
    }
    Manager<GameSounds>().PlayBGMInBattleScene(false);
    analytics::TrackEvent("UI_InGame", "2");
    ArrangeForStage();

    CurrentBattle& battle = Battle();
    if (BtnPause) {
        BtnPause->SetInteractable(false);
        BtnPause->OnClick.Add(
            this, [] { UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Pause", UILayer::kTopMost); });
    }
    // Losing focus must not open the pause window while the button is still locked. The delayed
    // call below lifts both locks together, except that a duel and the homeland mode keep the
    // pause on lost focus switched off.
    battle.mNeedShowPauseUIWhenLoseFocus_ = false;
    CallAfter(Seconds(kPauseButtonSeconds), [this] {
        if (BtnPause) BtnPause->SetInteractable(true);
        Battle().mNeedShowPauseUIWhenLoseFocus_ =
            StageKind() != ActivityType::ePvp && !Battle().IsMode(GameModeType::eHomelandMode);
        // With no action: the back key pauses while the HUD is the only window.
        BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), nullptr);
    });

    InitPilotSkillData();
    analytics::TrackEvent("UI_InGame", "3");
    if (Combo) Combo->Play("InGame_Combo_Exit", 0, 1.f);
    ListenToScores();
    InitWhenBattleStart();
    analytics::TrackEvent("UI_InGame", "4");
    if (!battle.IsMode(GameModeType::eActivityMode) && !battle.IsMode(GameModeType::eFirstPlayMode))
        CountFirstPassEntry();
    ArrangeForMode();
    // Set last: Update skips its timed steps until here, and ShowGold stops filling the boss coin
    // label on ordinary stages from here on.
    mInitFinish_ = true;
    analytics::TrackEvent("UI_InGame", "5");
}

void UI_InGame::ListenToBattle() {
    Listen("UpdateBattleUI_Wave", [this] { ShowWave(false); });
    Listen("UpdateBattleUI_GoldAndExp", [this] { ShowGold(); });
    Listen("UpdateBattleUI_BoosHP", [this](const std::string& text) {
        if (const auto share = ParseFloat(text)) SetBossBloodPercent(*share, false);
    });
    Listen("UpdateBattleUI_RefreshBossName", [this](const std::string& name) {
        if (Text_TMP_Boss) Text_TMP_Boss->SetText(name);
    });
    Listen("UpdateBattleUI_ShowOrHideBossHP", &UI_InGame::ShowOrHideBossHp);
    Listen("GetSkillShow", &UI_InGame::ShowSelectSkillRlt);
    Listen("UpdateBattleUI_ExpStatusChanged", &UI_InGame::ShowExpStatus);
    // The text must be exactly "Active" to unlock the button; anything else locks it.
    Listen("UI_InGame_Active_Btn", [this](const std::string& state) {
        if (BtnPause) BtnPause->SetInteractable(state == "Active");
    });
    Listen("UI_InGame_Show_Pause_Btn", [this](const std::string& state) {
        if (!BtnPause) return;
        BtnPause->GetNode().SetActive(state == "Show");
        // Without this the back key could still pause the battle while the button is hidden.
        if (state != "Show") BackKeyControl::GetInstance()->removeUIWindow(Handle(&GetNode()));
    });
    Listen("UpdateBattleUI_ExpCount", [this] {
        if (Text_ExpNum) Text_ExpNum->SetText(std::to_string(Running<BattleTally>().mExpInBattle_));
    });
    // Goes through a static function that looks the HUD up again, so the handler needs no captured
    // window.
    Listen("InGame_AddBattleState", [](const std::string& text) { AddBattleStateEvent(text, false); });
    Listen("InGame_AddBattleStateInBall", [](const std::string& text) { AddBattleStateEvent(text, true); });
    Listen("InGame_RemoveBattleState", [this](const std::string& text) {
        if (const auto state = ParseFloat(text)) RemoveBattleState(static_cast<BattleStateType>(*state));
    });
    Listen("InGame_RemoveBattleStateInBall", [this](const std::string& text) {
        if (const auto state = ParseFloat(text)) RemoveBattleStateInBall(static_cast<BattleStateType>(*state));
    });
    // A new platform cuts a running blinding short: with mBlindTime_ at zero the next StepBlinding
    // ends it, and the next one has to wait the full pause. Text that isn't a number gives wave
    // -1, which holds back new blindings and the wait for the missile rain.
    Listen("InGame_RefreshHLWave", [this](const std::string& platform) {
        if (Text_Platform_Num) Text_Platform_Num->SetText(platform);
        SetActive(Platform_Num, true);
        mHLWave_ = ParseFloat(platform).value_or(-1.f);
        mBlindTime_ = 0.f;
        mBlindWiateTime_ = kBlindPauseSeconds;
    });
    // Acts only while a blinding from the booster is running. Wave -1 then keeps StepBlinding from
    // starting another until InGame_RefreshHLWave brings a new wave.
    Listen("Start_BossKill_Animation", [this] {
        if (!Manager<HomelandBoosters>().hasHomeLandSkill(ItemType::eBooster_Blinding) || !mIsBlindEffectRunning_)
            return;
        EndBlinding();
        mHLWave_ = -1;
        mBlindTime_ = 0.f;
    });
}

void UI_InGame::ListenToScores() {
    // Keeps only the request; DrawSkipHint decides whether the hint may show at the moment.
    Listen("ShowOrHideInGameSkip", [this](const std::string& show) {
        mSkipAsked_ = show == "show";
        DrawSkipHint();
    });
    Listen("RefreshScore", &UI_InGame::RefreshScore);
    Listen("HideBossScore", [this] { SetActive(BossScore, false); });
    Listen("RefreshBossScore", [this](const std::string& score) {
        SetActive(BossScore, true);
        if (Text_TMP_BossScore) Text_TMP_BossScore->SetText(score);
    });
    Listen("RefreshBossRushTime", [this](const std::string& time) {
        if (Text_TMP_BossRush_Time) Text_TMP_BossRush_Time->SetText(time);
    });
    Listen("ShowBlindEffect", &UI_InGame::ShowBlindEffect);
    Listen("SetHLTime", &UI_InGame::SetHLTime);
    // Zero time lets the next StepBlinding end a running blinding, and the flag stops it from
    // starting new ones.
    Listen("PlayerGoOutStart_Game", [this] {
        mBlindTime_ = 0.f;
        isPlayGoOut = true;
    });
}

// The event's number packs the kind of state and its seconds together, and BattleStateCode::Decode
// takes them apart. With no HUD open, or with text that isn't a number, the event is dropped.
void UI_InGame::AddBattleStateEvent(const std::string& text, bool ball) {
    const auto hud = Find();
    const auto value = ParseFloat(text);
    if (!hud || !value) return;
    const BattleStateCode code = BattleStateCode::Decode(static_cast<int>(*value));
    ball ? hud->AddBattleStateInBall(code.kind, code.seconds) : hud->AddBattleState(code.kind, code.seconds);
}

// First pass over the nodes, by the stage's type. Scroll maps swap experience, waves and the clock
// for an upgrade counter. Among wave stages, a trial field keeps score and combo, a ball stage
// keeps the score alone, and the others hide both. Other stage types are left as they are.
void UI_InGame::ArrangeForStage() {
    const auto stage = Stage();
    if (!stage) return;
    if (stage->mStageType_ == StageType::eScrollMap) {
        for (const auto* node : {&Exp, &BossRush_Time, &Wave, &BossScore}) SetActive(*node, false);
        SetActive(Upgrade, true);
        Listen("RefreshUpgrand", [this](const std::string& count) {
            if (Text_UpgradeNum) Text_UpgradeNum->SetText(count);
        });
        if (Text_UpgradeNum) Text_UpgradeNum->SetText("0");
        return;
    }
    if (stage->mStageType_ != StageType::eNormalWave) return;
    if (Battle().IsTrialFieldActivity() || stage->mActivityType_ == ActivityType::eTrialField) {
        for (const auto* node : {&Exp, &BossRush_Time, &BossScore}) SetActive(*node, false);
        SetActive(Score, true);
    } else if (stage->mActivityType_ == ActivityType::eBall) {
        for (const auto* node : {&BossRush_Time, &BossScore, &Exp}) SetActive(*node, false);
        if (Combo) Combo->GetNode().SetActive(false);
        SetActive(Score, true);
    } else {
        SetActive(BossRush_Time, false);
        SetActive(Score, false);
        if (Combo) Combo->GetNode().SetActive(false);
    }
}

// Last pass over the nodes, by game mode, so its choices override the earlier ones: the endless
// mode, for example, turns the clock on again after ArrangeForStage has hidden it.
void UI_InGame::ArrangeForMode() {
    CurrentBattle& battle = Battle();
    if (battle.IsMode(GameModeType::eEndlessMode)) {
        SetActive(BossRush_Time, true);
        SetActive(Chest, true);
        SetActive(Score, false);
        if (Combo) Combo->GetNode().SetActive(false);
        if (Chest)
            UI_Manager::Listen(Chest->GetComponent<Image>(), "RefreshDropInfo", [this] { UpdateChestNumText(); });
        UpdateChestNumText();
    } else {
        const ActivityType kind = StageKind();
        SetActive(BossRush_Time, kind == ActivityType::eBossRush);
        SetActive(Wave, kind != ActivityType::eWorldBoss);
        SetActive(Coin, kind != ActivityType::eWorldBoss);
        if (kind == ActivityType::eWorldBoss || kind == ActivityType::eBossRush) SetActive(Exp, false);
        SetActive(BossCoin, kind == ActivityType::eWorldBoss);
        if (kind == ActivityType::eWorldBoss) {
            // Must run before SetBossBloodPercent below, which does nothing on a world boss stage
            // while _activity is empty. If several activities match, the last one is kept.
            for (const auto& activity : Running<Mailbox>().mActivities_) {
                if (activity && activity->activityid() == kWorldBossActivity) _activity = activity;
            }
            SetBossBloodPercent(GetBossHpPercentByWorldBoss(), true);
        }
    }
    if (battle.IsMode(GameModeType::eHonorRoadMode)) {
        SetActive(Coin, false);
        SetActive(Exp, false);
    }
    if (StageKind() == ActivityType::ePvp) {
        InitPvpUI();
        InitPvpTalk();
    }
    // The round's labels start hidden and appear on demand: StepRoundTime shows the clock,
    // SetHLTime the added time, and InGame_RefreshHLWave the platform number. The pause button
    // stays for test battles only.
    if (battle.IsMode(GameModeType::eHomelandMode)) {
        SetActive(PlayerInfo, false);
        if (BtnPause)
            BtnPause->GetNode().SetActive(Manager<HomelandBoosters>().mHLBattleModeType_ ==
                                          HomelandBoosters::HLBattleModeType::eTest);
        SetActive(Home_Atk, true);
        if (Text_TMP_Round_Time) Text_TMP_Round_Time->GetNode().SetActive(false);
        if (Text_TMP_Round_AddTime) Text_TMP_Round_AddTime->GetNode().SetActive(false);
        SetActive(Platform_Num, false);
    }
}

// Counts how often a stage is entered before it has first been passed. Stages from 1 up share two
// arrays indexed from zero, so stage 3 uses element 2; stage 0 has a flag and a counter of its
// own.
void UI_InGame::CountFirstPassEntry() {
    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    const int stage = Battle().GetCurrentStageIndex();
    bool grew = false;
    if (stage > 0) {
        const size_t bit = static_cast<size_t>(stage - 1);
        // Both arrays are checked for length, so a stage beyond the end of either is simply not
        // counted.
        if (counters.mFirstPassSevenStage_.size() >= static_cast<size_t>(stage) &&
            !counters.mFirstPassSevenStage_[bit] && bit < counters.mFirstPassStageEnterTimes_.size()) {
            ++counters.mFirstPassStageEnterTimes_[bit];
            grew = true;
        }
    } else if (stage == 0 && !Manager<StageRecords>().mFirstPassFirstStage_) {
        ++counters.mFirstPassFirstStageEnterTimes_;
        grew = true;
    }
    // The section is saved only when a counter has changed.
    if (grew) SaveSectionIfLoaded(ArchiveSection::eAnalyticsCounters);
}

// Puts the starting values on the labels. It runs before mInitFinish_ is set, and ShowGold depends
// on that to fill the boss coin label whatever the stage.
void UI_InGame::InitWhenBattleStart() {
    CurrentBattle& battle = Battle();
    needRefreshBossRushTime_ = battle.IsMode(GameModeType::eEndlessMode) || IsBossRushStage();
    const auto stage = Stage();
    // The first play has a fixed 10 waves. Otherwise the stage gives the number, and with no stage
    // the present value stays.
    maxWave = battle.mFirstPlayTag_ ? 10 : stage ? stage->mWaveCount_ : maxWave;
    ShowWave(true);
    ShowGold();
    // The bar starts at zero scale rather than inactive, and ShowOrHideBossHp grows it from there.
    if (BossHP_FillArea) BossHP_FillArea->GetNode().SetLocalScale(Vec3(0.f));
    // The label's pattern is read once, before SetText puts a finished text in its place, and
    // LevelText reuses it for later levels.
    if (Text_TMP_Lvel && mLvFormatStr_.empty()) mLvFormatStr_ = Text_TMP_Lvel->Pattern();
    if (Text_TMP_Lvel) Text_TMP_Lvel->SetText(Format(mLvFormatStr_, 1));

    bool showExp = !battle.IsTrialFieldActivity();
    if (battle.IsMode(GameModeType::eActivityMode) && battle.IsScrollMapStage()) showExp = false;
    if (battle.IsMode(GameModeType::eFirstPlayMode)) showExp = false;
    if (battle.IsBallActivity()) {
        SetActive(Icon_BattingMaster_EventPass, true);
        showExp = false;
    }
    SetActive(Exp, showExp);
    if (Text_ExpNum) Text_ExpNum->SetText(std::to_string(Running<BattleTally>().mExpInBattle_));
    // Adds no experience: this first run builds the row of slots and fills in what the player
    // already has.
    StartRoutine(PlayExpAnimation(0), "ExpAnimation");
    ShapeNextLevelAhead();
}

void UI_InGame::ShowWave(bool atStart) {
    if (!Text_TMP_Wave) return;
    // After the start, the label shows one less than mCurrentWave_: with mCurrentWave_ at 4 and 20
    // waves, the event draws "3/20", while a draw at the start would give "4/20".
    const int wave = Battle().mCurrentWave_ - (atStart ? 0 : 1);
    if (Battle().IsMode(GameModeType::eEndlessMode)) {
        Text_TMP_Wave->SetText(std::to_string(wave));
    } else {
        Text_TMP_Wave->SetText(Format("{0}/{1}", wave, maxWave));
    }
}

void UI_InGame::ShowGold() {
    const std::string gold = Counts::CountText(Running<BattleDrops>().GetPlayerGoldInBattleScene());
    if (Text_TMP_Coin) Text_TMP_Coin->SetText(gold);
    // On ordinary stages the boss coin label is filled during start-up and then left alone; on a
    // world boss stage it follows the gold throughout.
    if (Text_BossCoinNum && (IsWorldBossStage() || !mInitFinish_)) Text_BossCoinNum->SetText(gold);
}

void UI_InGame::UpdateChestNumText(const std::string&) {
    const CollectedItems& items = Manager<CollectedItems>();
    const int chests =
        items.GetDropItemCountInBattleScene(kBronzeChestKey) + items.GetDropItemCountInBattleScene(kGoldChestKey);
    if (Text_ChestNum) Text_ChestNum->SetText(Format("{0}", chests));
}

// Grows or shrinks the bar by scale. "Show" grows it, and any other text shrinks it.
void UI_InGame::ShowOrHideBossHp(const std::string& show) {
    if (!BossHP_FillArea) return;
    const Handle<Node> bar = Handle(&BossHP_FillArea->GetNode());
    // A show and a hide in quick succession would otherwise leave two tweens pulling at the same
    // scale.
    Tweens::WithId(bar).Kill();
    if (show != "Show") {
        Tween(this).Scale(bar, 0.f, kBossBarSeconds).SetEase(Ease::eInBack).SetId(bar);
        return;
    }
    // The world boss's health follows the calendar, so its fill must not be reset to full here.
    if (IsWorldBossStage()) {
        Tween(this).Scale(bar, 1.f, kBossBarSeconds).SetEase(Ease::eOutBack).SetId(bar);
        return;
    }
    BossHP_FillArea->SetFraction(1.f);
    if (BossHP_FillAre2) BossHP_FillAre2->SetFraction(1.f);
    // Must match the full bar drawn above, because SetBossBloodPercent ignores a share equal to
    // this one. Clearing the timer stops a trail left over from the previous boss.
    bossPercent_ = 1.f;
    bossTrackTimer_ = 0;
    Tween(this).Scale(bar, 1.f, kBossBarSeconds).SetEase(Ease::eOutBack).Delay(kBossBarDelaySeconds).SetId(bar);
}

// Moves the front bar at once and leaves the back bar to follow as a trail, or moves both together
// when resetTrack is set.
void UI_InGame::SetBossBloodPercent(float percent, bool resetTrack) {
    if (IsWorldBossStage()) {
        if (!_activity) return;
        // The share passed in is ignored for a world boss, whose health is worked out from the
        // time.
        percent = GetBossHpPercentByWorldBoss();
    }
    // An unchanged share must not restart the trail, so it leaves before the timer is touched.
    if (percent == bossPercent_) return;
    bossPercent_ = percent;
    if (BossHP_FillArea) BossHP_FillArea->SetFraction(percent);
    if (!BossHP_FillAre2) return;
    if (resetTrack) {
        BossHP_FillAre2->SetFraction(percent);
        bossTrackLastPercent_ = percent;
        bossTrackTimer_ = 0;
    } else {
        // The trail starts from where the back bar stands now, so a hit that lands during an
        // earlier trail carries on without a jump.
        bossTrackLastPercent_ = BossHP_FillAre2->Value();
        bossTrackTimer_ = trackTime_;
    }
}

// The world boss's health is the share of the fight's time still left. The activity's times are
// divided by 1000 to get seconds. With a start on day 0 and an activity end on day 8, the fight
// ends on day 7, and halfway through day 3 (3.5 days in) the result is 0.5. With no activity the
// bar is full, and a span that isn't positive gives 0 instead of a division by zero.
float UI_InGame::GetBossHpPercentByWorldBoss() const {
    if (!_activity) return 1.f;
    // The fight ends a day before the activity does.
    const int64_t endSeconds = _activity->endtime() / 1000 - kSecondsPerDay;
    const int64_t startSeconds = _activity->starttime() / 1000;
    const auto end = static_cast<double>(endSeconds);
    const auto start = static_cast<double>(startSeconds);
    const double now = static_cast<double>(Calendar::GetTimeStamp(false));
    return end > start ? static_cast<float>((end - now) / (end - start)) : 0.f;
}

void UI_InGame::ShowSelectSkillRlt(const std::string& text) {
    const std::vector<std::string> parts = Split(text, "|");
    // Expects "name|description". Extra parts are logged but the first two are still shown; with
    // fewer than two nothing changes.
    if (parts.size() != 2) Log::Error("UI_InGame-ShowSelectSkillRlt_Err");
    if (parts.size() < 2) return;
    if (Skill_Name) Skill_Name->SetText(parts[0]);
    if (Skill_Desc) Skill_Desc->SetText(parts[1]);
    if (!Bg_GetSkill) return;
    Bg_GetSkill->SetActive(true);
    if (const auto base = Bg_GetSkill->GetComponent<UI_Base>()) base->RunEnterAction(false);
}

void UI_InGame::ReadySkillCaption(const std::string& text, int line) {
    if (!Bg_GetSkill || Bg_GetSkill->IsActiveSelf()) return;
    const std::vector<std::string> parts = Split(text, "|");
    if (parts.size() < 2 || line < 0 || line > 1) return;
    // A run that nobody sees leaves the meshes for whatever asks for them.
    const bool drawn = Engine::Draws();
    if (const Handle<Text> label = line == 0 ? Skill_Name : Skill_Desc) {
        label->SetText(parts[line]);
        if (drawn) std::ignore = label->GetMesh();
    }
    const auto panel = Bg_GetSkill->GetComponent<Image>();
    if (panel && line == 1 && drawn) std::ignore = panel->GetMesh();
}

void UI_InGame::ShapeSkillCaptionAhead(std::string name, std::string description) {
    if (Skill_Name) Skill_Name->ShapeAhead(std::move(name));
    if (Skill_Desc) Skill_Desc->ShapeAhead(std::move(description));
}

// Uses LevelText so that the prepared string is the very one ShowLevel will set. At the top level
// there is no next number, since ShowLevel then shows a fixed word.
void UI_InGame::ShapeNextLevelAhead() {
    const BattleLevel& level = Running<BattleLevel>();
    if (Text_TMP_Lvel && !level.mIsPlayerLvMax_)
        Text_TMP_Lvel->ShapeAhead(LevelText(level.mPlayerLevelInBattleScene_ + 1));
}

// "Add" grants one point, and "Hide" and "Show" play the row's exit and entry. The honour road
// ignores them because ArrangeForMode hides the experience there.
void UI_InGame::ShowExpStatus(const std::string& status) {
    if (Battle().IsMode(GameModeType::eHonorRoadMode)) return;
    if (status == "Add") {
        StartRoutine(PlayExpAnimation(1));
    } else if (status == "Hide") {
        if (!LevelExp_ItemList) return;
        if (const auto base = LevelExp_ItemList->GetComponent<UI_Base>()) base->RunOutAction(true);
    } else if (status == "Show") {
        if (!LevelExp_ItemList) return;
        LevelExp_ItemList->SetActive(true);
        // Its fade in goes from nothing back to the strength that it has, and the last wave's reward faded it out.
        if (LevelExp_Fade) LevelExp_Fade->SetAlpha(1.f);
        ShowLevel();
        if (const auto base = LevelExp_ItemList->GetComponent<UI_Base>()) base->RunEnterAction(true);
    }
}

// Draws the row of slots and, when added is positive, grants that experience afterwards. The
// values are read before the grant, so the row is drawn with exp + added while the level still
// holds the old count.
Routine UI_InGame::PlayExpAnimation(int added) {
    BattleLevel& level = Running<BattleLevel>();
    const int exp = level.GetPlayerExpInBattleScene();
    const int need = level.GetPlayerMaxExpInBattleScene();
    // The first run clones the slot mMaxExpCount_ times, hides the template and keeps the cells
    // for later runs.
    if (mExpItemList_.empty() && Bg_ExpItem) {
        Node& slot = Bg_ExpItem->GetNode();
        for (int i = 0; i < mMaxExpCount_; ++i) {
            const Handle<Node> copy = Instantiate(slot, slot.Parent());
            const auto cell = copy->GetComponent<Bg_ExpItemSAComponent>();
            copy->SetActive(false);
            cell->Show(false);
            // The gem that first fills the slot then only switches it on.
            BuildPictureMeshesAhead(*copy);
            mExpItemList_.push_back(cell);
        }
        if (LevelExp_ItemList) LevelExp_ItemList->SetActive(false);
        slot.SetActive(false);
    }
    for (int i = 0; i < static_cast<int>(mExpItemList_.size()); ++i) {
        const auto& cell = mExpItemList_[i];
        if (!cell) continue;
        // With 2 points held, 5 needed and 1 added, slots 0 to 2 are filled, 3 and 4 show empty,
        // and the rest are hidden.
        const bool filled = i < exp + added;
        cell->GetNode().SetActive(filled || i < need);
        cell->Show(filled);
    }
    if (added >= 1) {
        level.AddPlayerExpInBattleScene(added);
        if (level.IsExistLevelUpInfoInBattleScene()) {
            // On a level up the filled row stays in view for a moment before the redraw, which
            // reads the new level's experience and need. The redraw adds nothing, so it can't
            // start another one.
            co_await Seconds(kLevelUpRedrawSeconds);
            StartRoutine(PlayExpAnimation(0));
            if (Bg_ExpItem && Bg_ExpItem->GetNode().Parent()) Bg_ExpItem->GetNode().Parent()->SetActive(true);
            if (Text_TMP_Lvel) Text_TMP_Lvel->GetNode().SetActive(true);
            if (LevelExp_ItemList) Layouts::RebuildNow(*LevelExp_ItemList);
        }
    }
    ShowLevel();
}

void UI_InGame::ShowLevel() {
    if (!Text_TMP_Lvel) return;
    const BattleLevel& level = Running<BattleLevel>();
    Text_TMP_Lvel->SetText(level.mIsPlayerLvMax_ ? Localizer::Get("Text_Equip_LevelMax")
                                                 : LevelText(level.mPlayerLevelInBattleScene_));
}

std::string UI_InGame::LevelText(int level) const {
    return Format(mLvFormatStr_, level);
}

// Finds the slot that the next gem will fill. Filled slots run from 0 to exp - 1, so with 2 points
// held it is slot 2, the third. The handle is empty when the row is full or not built yet.
Handle<Node> UI_InGame::GetCurExpTransform() const {
    const int index = Running<BattleLevel>().GetPlayerExpInBattleScene();
    if (index < 0 || index > mMaxExpCount_ - 1 || index >= static_cast<int>(mExpItemList_.size())) return {};
    const auto& cell = mExpItemList_[index];
    return cell ? Handle(&cell->GetNode()) : Handle<Node>();
}

// Falls back to the whole experience node when the icon isn't found under it.
Handle<Node> UI_InGame::GetExpIconTransform() const {
    if (!Exp) return {};
    if (const Handle<Node> icon = Exp->Find("Icon_Exp")) return icon;
    return Handle(&*Exp);
}

// Skips the parts whose nodes are inactive, so the arranging steps also decide what gets refreshed
// here. A score of 42 reads 0042 on a ball stage and 000000042 elsewhere.
void UI_InGame::RefreshScore() {
    const BattleScore& score = Manager<BattleScore>();
    if (Score && Score->IsActive() && Text_TMP_TotalScore) {
        Text_TMP_TotalScore->SetText(
            Format(Battle().IsBallActivity() ? "{0:0000}" : "{0:000000000}", score.GetLevelScore()));
    }
    if (!Combo || !Combo->GetNode().IsActive()) return;
    const int combo = score.GetLevelCombo();
    if (Text_TMP_Combo) Text_TMP_Combo->SetText(Counts::TileCountText(combo));
    // Below 1 the counter leaves, at 1 it enters, and from 2 up the step animation plays again.
    if (combo < 1) {
        Combo->Play("InGame_Combo_Exit", 0);
    } else {
        Combo->Play(combo == 1 ? "InGame_Combo_Show" : "InGame_Combo+1", 0, 0.f);
    }
}

void UI_InGame::DrawSkipHint() {
    // A story dialogue holds the battle and asks for its own tap, so the battle's hint waits under it.
    const auto windows = UI_Manager::GetInstance();
    const bool story = windows && windows->IsWindowExist(UI_Dialog::NAME);
    const bool shown = mSkipAsked_ && !story;
    // Runs on each Update, so it touches the node only when the wanted state differs from the
    // present one.
    if (Text_Skip && Text_Skip->IsActiveSelf() != shown) SetActive(Text_Skip, shown);
}

void UI_InGame::Update() {
    // Comes before the check for finished start-up: the listener already works by then, and a
    // story window may open or close at that time too.
    DrawSkipHint();
    if (!mInitFinish_) return;
    DoPilotSkillFillAmountLogic();
    StepBattleTime();
    StepRoundTime();
    StepBossTrack();
    StepBlinding();
    StepMissileRain();
    // Counts real time, and mGameTime_ rises by one each time the sum passes a second. The
    // remainder is dropped.
    mTimer_ += Time::RealDelta();
    if (mTimer_ > 1.f) {
        mTimer_ = 0.f;
        ++mGameTime_;
    }
}

// The endless mode and the boss rush share this label: the boss rush shows milliseconds, the
// endless mode hours, minutes and seconds.
void UI_InGame::StepBattleTime() {
    if (!needRefreshBossRushTime_ || !Text_TMP_BossRush_Time) return;
    const float seconds = std::max(Battle().mBattleTimer_, 0.f);
    Text_TMP_BossRush_Time->SetText(IsBossRushStage() ? ClockText(seconds) : HoursText(seconds));
}

void UI_InGame::StepBossTrack() {
    if (bossTrackTimer_ <= 0 || !BossHP_FillAre2 || !BossHP_FillArea) return;
    --bossTrackTimer_;
    const float front = BossHP_FillArea->Value();
    // The timer counts Update calls, not seconds. With trackTime_ at 30, the front at 0.5 and the
    // trail begun at 0.8, 15 calls left put the back bar at 0.65. At zero the gap is gone and the
    // two bars meet.
    BossHP_FillAre2->SetValue(front + (bossTrackLastPercent_ - front) * bossTrackTimer_ / trackTime_);
}

// Counts down the homeland round, but only while the battle is being played and after SetHLTime
// has started the clock.
void UI_InGame::StepRoundTime() {
    CurrentBattle& battle = Battle();
    if (battle.GetGameState() != GameState::ePlaying || !mStartHLTime_ || !battle.IsMode(GameModeType::eHomelandMode) ||
        !Text_TMP_Round_Time)
        return;
    mHLTime_ = std::max(mHLTime_ - Time::Delta(), 0.f);
    const Handle<Node> label = Handle(&Text_TMP_Round_Time->GetNode());
    Text_TMP_Round_Time->SetText(ClockText(mHLTime_));
    label->SetActive(mHLTime_ > 0.f);
    // The flag makes the warning a single change at 30 seconds, so the endless pulse isn't started
    // anew each frame. Time added later can lift the clock above the limit, and the branch below
    // then undoes it.
    if (mHLTime_ <= kRoundWarningSeconds && !mTempBoolValInHL_) {
        mTempBoolValInHL_ = true;
        Text_TMP_Round_Time->SetColor(kWarningRed);
        Tween(this).Scale(label, 1.1f, 0.5f).Loop(-1, LoopKind::eYoyo).SetId(label);
    } else if (mHLTime_ > kRoundWarningSeconds && mTempBoolValInHL_) {
        mTempBoolValInHL_ = false;
        // The pulse must stop before the scale is reset, or it would go on writing its own.
        Tweens::WithId(label).Kill();
        Text_TMP_Round_Time->SetColor(Color(1.f));
        label->SetLocalScale(Vec3(1.f));
    }
    if (mHLTime_ <= 0.f) {
        // Stops the clock first, so the end of the game is called once per started round.
        mStartHLTime_ = false;
        Manager<HomelandRaid>().DoHomelandGameOver(0.f);
    }
}

// Starts a round's clock and carries over what the last one left. With 12.5 seconds left and one
// active limit of 20, the label shows +00:12:500 and the clock becomes 12.5 + 90 - 20 = 82.5.
void UI_InGame::SetHLTime() {
    mStartHLTime_ = true;
    if (mHLTime_ > 0.f && Text_TMP_Round_AddTime) {
        const Handle<Node> label = Handle(&Text_TMP_Round_AddTime->GetNode());
        Text_TMP_Round_AddTime->SetText("+" + ClockText(mHLTime_));
        label->SetActive(true);
        const Vec3 home = label->LocalPosition();
        // Starts the label to the right of its place and lets the tween bring it home.
        label->SetLocalPosition(home + Vec3(kAddTimeSlide, 0.f, 0.f));
        Tween(this).MoveLocal(label, home, 1.f).SetEase(Ease::eOutBack);
        CallAfter(Seconds(3.f), [label] {
            if (label) label->SetActive(false);
        });
    }
    const HomelandBoosters& boosters = Manager<HomelandBoosters>();
    const int64_t now = Calendar::GetTimeStamp(true);
    float added = kRoundSeconds;
    for (const auto& booster : boosters.BoostersInBattle()) {
        if (!booster || !booster->mData) continue;
        const auto type = static_cast<ItemType>(booster->mData->mDataIndex_);
        const bool limits = type == ItemType::eBooster_TimeLimitation1 || type == ItemType::eBooster_TimeLimitation2 ||
                            type == ItemType::eBooster_TimeLimitation3;
        // Only limits that haven't expired and have a positive value shorten the round; several of
        // them add up.
        if (limits && booster->mEndTime_ > now && booster->changeValut > 0) added -= booster->changeValut;
    }
    mHLTime_ += added;
}

// Takes text because both the event and StepBlinding call it. A value that isn't a positive number
// is ignored, and a call during a blinding replaces the time left.
void UI_InGame::ShowBlindEffect(const std::string& seconds) {
    const auto value = ParseFloat(seconds);
    if (!value || *value <= 0.f) return;
    mBlindTime_ = *value;
    mIsBlindEffectRunning_ = true;
    SetActive(BattleBlackBack, true);
    if (!BarttleBlindHole) return;
    BarttleBlindHole->SetActive(true);
    // A hole still closing from the last blinding would otherwise work against the new opening
    // tween.
    Tweens::WithId("BarttleBlindHole").Kill();
    Tween(this).Scale(Handle(&*BarttleBlindHole), kBlindScale, 0.5f).SetEase(Ease::eInSine).SetId("BarttleBlindHole");
}

// The flag drops at once, so StepBlinding stops following the plane, while the dark cover stays
// until the hole has shrunk back to its first size.
void UI_InGame::EndBlinding() {
    mIsBlindEffectRunning_ = false;
    if (!BarttleBlindHole) return;
    Tweens::WithId("BarttleBlindHole").Kill();
    const Handle<Node> hole = Handle(&*BarttleBlindHole);
    Tween(this)
        .Scale(hole, mBlindSpriteSrcScale_, 1.f)
        .SetEase(Ease::eOutSine)
        .SetId("BarttleBlindHole")
        .OnComplete([this] {
            SetActive(BattleBlackBack, false);
            SetActive(BarttleBlindHole, false);
        });
}

// Has two phases. While a blinding runs, it keeps the hole over the plane and counts the blinding
// down; between blindings, it counts the pause and then starts the next. The second phase needs
// the booster, a wave that isn't negative and a plane that hasn't gone out.
void UI_InGame::StepBlinding() {
    const bool booster = Manager<HomelandBoosters>().hasHomeLandSkill(ItemType::eBooster_Blinding);
    if (mIsBlindEffectRunning_) {
        if (BarttleBlindHole && Battle().mPlayer_) {
            const auto camera = Camera::Main();
            const auto rect = GetNode().GetComponent<UiRect>();
            if (camera && rect) {
                // The plane lives in the world and the hole in the HUD, so its position goes
                // through the screen into the HUD's own coordinates.
                const Vec3 screen = camera->WorldToScreen(Battle().mPlayer_->GetNode().Position());
                if (const auto local = rect->ScreenToLocal(Vec2(screen)))
                    BarttleBlindHole->SetLocalPosition(Vec3(*local, 0.f));
            }
        }
        mBlindTime_ -= Time::Delta();
        if (mBlindTime_ > 0.f) return;
        EndBlinding();
        // Refills the pause only when it has run out. A blinding started by an event in mid-pause,
        // or a pause just set by a new platform, keeps its remaining time.
        if (booster && mBlindWiateTime_ <= 0.f) mBlindWiateTime_ = kBlindPauseSeconds;
        return;
    }
    if (!booster || mHLWave_ < 0 || isPlayGoOut) return;
    mBlindWiateTime_ -= Time::Delta();
    if (mBlindWiateTime_ <= 0.f) ShowBlindEffect(std::to_string(Random::Range(5, 10)));
}

// Two timers run one after the other: 20 seconds after a rain, then a random wait. The first runs
// down whatever the wave, while the second stands still when the wave is negative.
void UI_InGame::StepMissileRain() {
    if (mHLMissileTime_ > 0.f) {
        mHLMissileTime_ -= Time::Delta();
        return;
    }
    if (mHLWave_ < 0) return;
    mWiateMissileT_ -= Time::Delta();
    HomelandBoosters& boosters = Manager<HomelandBoosters>();
    // The wait runs down even without the booster, so a booster gained after that fires on the
    // next step.
    if (mWiateMissileT_ > 0.f || !boosters.hasHomeLandSkill(ItemType::eBooster_MissileRain)) return;
    if (const auto skill = boosters.GetPlatformSkillWith(ItemType::eBooster_MissileRain)) skill->Execute();
    // Both timers restart even if no skill was found, so the lookup isn't repeated each frame.
    mHLMissileTime_ = kMissileRainSeconds;
    mWiateMissileT_ = static_cast<float>(Random::Range(1, 5));
}

void UI_InGame::OnDisposed() {
    sIsExist = false;
    // Undoes the registration made by StartUp, so the back key doesn't keep a window that is gone.
    // The control itself may already be gone at this point, hence the check.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_InGame, UI_WindowBase);
