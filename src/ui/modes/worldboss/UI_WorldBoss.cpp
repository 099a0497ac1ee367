/*
 * Runs the world boss window: the countdown to the activity's end, a boss health bar worked out
 * from the clock, the entry buttons, the player's rank and the exchange shop. OnInit takes the
 * activity and fills the window, Init wires the buttons, and Update repeats the clock-driven part
 * about once a second. Two flags steer the later stages: mBossDown_ leaves the shop as the main
 * action, and isEndActivity_ stops the clock once the activity is over. Free and paid entries both
 * go through Enter.
 */
#include "ui/modes/worldboss/UI_WorldBoss.h"

#include "data/Tables.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/map/BattleMaps.h"
#include "game/modes/WorldBossWeek.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ActivityEntries.h"
#include "game/sync/Rankings.h"
#include "game/sync/Tips.h"
#include "protocol/common/Activities.pb.h"
#include "services/sdk/KeloSdk.h"
#include "tables/Activity.h"
#include "ui/activities/worldboss/WorldBossShop.h"
#include "ui/ranking/Panel_RuleSAComponent.h"
#include "ui/ranking/RankRows.h"
#include "ui/ranking/UI_Ranking.h"
#include "ui/shop/UI_Activity_BuyPlayTime.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

// Event names for Listen; the sender has to use exactly the same spelling, or the window stays
// stale.
constexpr std::string_view kLevelsChanged = "RefreshActivityLevelItem";
constexpr std::string_view kRankChanged = "RefreshRank";
constexpr std::string_view kRedeemMore = "WorldBossRedeemMore";
constexpr int64_t kFightEndsEarlySeconds = 86'400;

// Takes any kind of view and skips one that is not bound, so a layout may lack a widget without
// every caller testing for it.
void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

void SetText(const View<Text>& label, const std::string& text) {
    if (label) label->SetText(text);
}

// An index outside the list, such as -1 or one past the last boss, changes nothing. The signed
// size keeps the comparison with a negative index correct.
void ShowAt(const std::vector<Handle<Node>>& list, int index, bool shown) {
    if (index >= 0 && index < std::ssize(list) && list[index]) list[index]->SetActive(shown);
}

}  // namespace

void UI_WorldBoss::ShowLog(std::string_view text) const {
    Log::Info("[ UI_WoldBoss:]{0}", text);
}

void UI_WorldBoss::ClearUIComponents() {
    _BossObjList.clear();
    _BossDeathObjList.clear();
}

// The widget part runs once per window, the activity part on each call. A null activity leaves the
// window active but unfilled, and the other methods that need an activity return early too.
void UI_WorldBoss::OnInit(std::shared_ptr<Activity> activity) {
    _activity = std::move(activity);
    GetNode().SetActive(true);
    if (!mBound_) {
        // The formats come from the labels themselves, so they are read before RefreshUI and
        // UpdateUI write to those labels. A later read could take a filled-in text for the format.
        if (Text_Time) _bossEndTimeStr = ItemLook::FormatOf(*Text_Time);
        if (Text_Atitvity_PlayTime) _playTimeStr = ItemLook::FormatOf(*Text_Atitvity_PlayTime);
        if (Text_Atitvity_CanBuyTime) _buyTimeStr = ItemLook::FormatOf(*Text_Atitvity_CanBuyTime);
        if (Bosses)
            for (const Handle<Node>& boss : Bosses->Children()) _BossObjList.push_back(boss);
        if (BossesDown)
            for (const Handle<Node>& boss : BossesDown->Children()) _BossDeathObjList.push_back(boss);
        mBound_ = true;
    }
    if (!_activity) return;
    // The activity id doubles as the row in the activity table. An id outside the table leaves the
    // stamina cost as it was.
    const int row = static_cast<int>(_activity->activityid());
    if (row >= 0 && row < RowCount(tables::Activity::kTable))
        _consumeStaminaCount = Cell(tables::Activity::Stamina, row);
    RefreshUI();
    // Called directly so that the countdown and health show at once instead of after Update's
    // first second.
    UpdateUI();
    if (Panel_Redeem) Panel_Redeem->Init();
    ShowIf(Mark_Hint_Redeem, Panel_RedeemSAComponent::HasConversionItem());
    RefreshRank();
    Listen(kLevelsChanged, [this] { RefreshUI(); });
    Listen(kRankChanged, [this] { RefreshRank(); });
}

void UI_WorldBoss::Init() {
    const float notch = Manager<MainMenuFlags>().mNotchAdaptY_;
    if (KeloSdk::Instance().HasNotch() && notch > 0.f && TopObj) {
        TopObj->SetLocalPosition(TopObj->LocalPosition() - Vec3(0.f, notch, 0.f));
    }
    _WorldBossIndex = Manager<BattleMaps>().SwitchWorldBossIndex;
    // Once UpdateUI has swapped in the fallen boss, this must not bring the living one back.
    if (!mBossDown_) {
        for (int at = 0; at < std::ssize(_BossObjList); ++at) ShowAt(_BossObjList, at, at == _WorldBossIndex);
        for (const Handle<Node>& down : _BossDeathObjList)
            if (down) down->SetActive(false);
    }
    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { Close(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { OnBack(); });
    if (Btn_Info) Btn_Info->OnClick.Add(this, [this] { ShowIf(Panel_Rule, true); });
    if (Btn_Close_Rule) Btn_Close_Rule->OnClick.Add(this, [this] { ShowIf(Panel_Rule, false); });
    const auto showShop = [this] {
        if (Panel_Redeem) Panel_Redeem->GetNode().SetActive(true);
    };
    if (Btn_Redeem) Btn_Redeem->OnClick.Add(this, showShop);
    if (Btn_OverRedeem) Btn_OverRedeem->OnClick.Add(this, showShop);
    SetText(Text_TMP_SpNum, Counts::TileCountText(_consumeStaminaCount));
    // Both start buttons do the same; RefreshUI decides which of them is visible.
    if (Btn_StartGame) Btn_StartGame->OnClick.Add(this, [this] { Enter(false); });
    if (Btn_Energy_Start) Btn_Energy_Start->OnClick.Add(this, [this] { Enter(false); });
    if (Btn_BuyTime_Gem) Btn_BuyTime_Gem->OnClick.Add(this, [this] { OnBuyWithGems(); });
    if (Btn_Leaderboard) {
        Btn_Leaderboard->OnClick.Add(this, [this] {
            if (const auto board = UI_Manager::Open<UI_Ranking>())
                board->InitRankIndex(_activity ? static_cast<int>(_activity->activityid())
                                               : Rankings::kWorldBossRanking);
        });
    }
    Listen(kRedeemMore, [this](const std::string& parameter) {
        if (!Panel_Redeem_More) return;
        // Activated before it is filled. A parameter that is not a number counts as 0.
        Panel_Redeem_More->GetNode().SetActive(true);
        Panel_Redeem_More->RefreshExchangeMoreUI(TryParse<int>(parameter).value_or(0));
    });
}

// Closes one layer per press, the topmost first: the rules, then the shop, then the window itself.
// Btn_Back skips these steps and closes the window directly.
void UI_WorldBoss::OnBack() {
    if (Panel_Rule && Panel_Rule->IsActiveSelf()) return ShowIf(Panel_Rule, false);
    if (Panel_Redeem && Panel_Redeem->GetNode().IsActiveSelf()) return Panel_Redeem->GetNode().SetActive(false);
    Close();
}

// Shows one way in at a time. With 2 free entries and energy in use, the play count and
// Btn_Energy_Start appear; with 0 free entries, the buyable count and the gem button do, even when
// nothing is left to buy, and OnBuyWithGems answers that tap with a tip.
void UI_WorldBoss::RefreshUI() {
    if (!_activity) return;
    ActivityEntries& entries = Manager<ActivityEntries>();
    const uint32_t free = entries.GetActivityRemainingEnterTime(*_activity);
    const uint32_t buyable = entries.GetActivityRemainingBuyEnterTime(*_activity);
    // After the boss has fallen, a levels event must not bring the entry buttons back.
    if (mBossDown_) return;
    const bool energy = ActivityEnter::UsesEnergy();
    ShowIf(Text_Atitvity_PlayTime, free != 0);
    ShowIf(Text_Atitvity_CanBuyTime, free == 0);
    SetText(Text_Atitvity_PlayTime, Format(_playTimeStr, free));
    SetText(Text_Atitvity_CanBuyTime, Format(_buyTimeStr, buyable));
    ShowIf(Text_Atitvity_Over, false);
    ShowIf(Btn_StartGame, free != 0 && !energy);
    ShowIf(Btn_Energy_Start, free != 0 && energy);
    ShowIf(Btn_BuyTime_Gem, free == 0);
    ShowIf(Btn_OverRedeem, false);
}

void UI_WorldBoss::Update() {
    if (!_activity) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    UpdateUI();
}

void UI_WorldBoss::UpdateUI() {
    if (!_activity || isEndActivity_) return;
    const int64_t now = Calendar::GetTimeStamp(true);
    const auto end = static_cast<int64_t>(_activity->endtime());
    if (now > end) {
        // Set before the notice opens, so that later ticks return early and the notice appears
        // only once.
        isEndActivity_ = true;
        SetText(Text_Time, Tips::GetShowText(kEndedText));
        // The notice may outlive this window, so its callback holds a handle and tests it before
        // closing.
        const Handle<UI_WorldBoss> window(this);
        UI_Date_Update::ShowTimeExpiredWindow([window] {
            if (window) window->Close();
        });
        return;
    }
    std::string left;
    Calendar::GetRemainingTimeStr(static_cast<uint64_t>(now), static_cast<uint64_t>(end), left);
    SetText(Text_Time, Format(_bossEndTimeStr, left));
    // The boss falls a day before the activity ends: its last day is the shop's.
    const int64_t fightEnd = end / 1000 - kFightEndsEarlySeconds;
    // Activity times are in milliseconds, the fight is reckoned in whole seconds.
    const int64_t secondsLeft = fightEnd - now / 1000;
    if (secondsLeft < 1) {
        // The swap to the fallen boss happens on the first tick that finds the time used up; later
        // ticks skip it.
        if (!mBossDown_) {
            mBossDown_ = true;
            if (BossHP_FillArea) BossHP_FillArea->SetFraction(0.f);
            SetText(Text_BossHpNum, Localizer::GetPercent(Calendar::FigureText(0.f, 2)));
            ShowAt(_BossObjList, _WorldBossIndex, false);
            ShowAt(_BossDeathObjList, _WorldBossIndex, true);
            ShowIf(Text_Atitvity_PlayTime, false);
            ShowIf(Text_Atitvity_CanBuyTime, false);
            ShowIf(Btn_StartGame, false);
            ShowIf(Btn_Energy_Start, false);
            ShowIf(Btn_BuyTime_Gem, false);
            ShowIf(Text_Atitvity_Over, true);
            ShowIf(Btn_OverRedeem, true);
        }
    } else {
        const int64_t fight = fightEnd - static_cast<int64_t>(_activity->starttime()) / 1000;
        // Health is the share of fighting time left, not damage dealt. An activity of 8 days has 7
        // days of fight, 604800 seconds; with 302400 left the bar stands at 0.5 and the figure is
        // made from 50. A fight of no length gives 0 rather than a division by zero.
        const float health = fight > 0 ? static_cast<float>(secondsLeft) / static_cast<float>(fight) : 0.f;
        if (BossHP_FillArea) BossHP_FillArea->SetFraction(health);
        SetText(Text_BossHpNum, Localizer::GetPercent(Calendar::FigureText(health * 100.f, 2)));
    }
    // Checked on every tick, also after the boss has fallen, because the shop stays open until the
    // end.
    ShowIf(Mark_Hint_Redeem, Panel_RedeemSAComponent::HasConversionItem());
}

// A player with an entry in the rankings gets that rank and score. Otherwise the separately kept
// best score decides: if it is not 0, the text for a place beyond the board stands with it, and if
// it is 0, both labels show a dash.
void UI_WorldBoss::RefreshRank() {
    if (!_activity) return;
    const int kind = static_cast<int>(_activity->activityid());
    const Rankings& rankings = Running<Rankings>();
    if (const auto* own = rankings.GetSelfRankInfo(kind)) {
        SetText(Text_Rank_Num, std::to_string(own->mRank_));
        SetText(Text_TotalDamage_Num, WorldBossWeek::Numdispose(std::to_string(own->mHighestScore_)));
        return;
    }
    const int best = rankings.GetExRankData(kind).mHighestScore_;
    SetText(Text_Rank_Num, best != 0 ? ranking::BeyondTheBoard() : "-");
    SetText(Text_TotalDamage_Num, best != 0 ? std::to_string(best) : "-");
}

// Nothing is bought here: the offer window only reports the answer, and a yes goes on to Enter
// with gems, provided this window still exists.
void UI_WorldBoss::OnBuyWithGems() {
    if (!_activity) return;
    if (Manager<ActivityEntries>().GetActivityRemainingBuyEnterTime(*_activity) == 0) {
        return (void)Running<Tips>().ShowTips(ActivityEnter::kNoEntriesTip);
    }
    const auto offer = UI_Manager::Open<UI_Activity_BuyPlayTime>();
    if (!offer) return;
    const Handle<UI_WorldBoss> window(this);
    offer->InitByActivity(_activity, [window](bool sure) {
        if (sure && window) window->Enter(true);
    });
}

void UI_WorldBoss::SetButtonsInteractable(bool interactable) {
    for (const View<Button>* button : {&Btn_StartGame, &Btn_Energy_Start, &Btn_BuyTime, &Btn_BuyTime_Gem})
        if (*button) (*button)->SetInteractable(interactable);
}

// The kind is copied into the commit callback, so the battle mode is set even if the window has
// gone by then; only the steps on the window itself are skipped.
void UI_WorldBoss::Enter(bool useGems) {
    if (!_activity) return;
    const Handle<UI_WorldBoss> window(this);
    const int kind = static_cast<int>(_activity->activityid());
    mEnter_.Enter(useGems, {.activity = _activity,
                            .extraIndex = -1,
                            .stamina = _consumeStaminaCount,
                            .waitSeconds = kWaitToBattleSeconds,
                            .commit =
                                [window, kind] {
                                    // Until the scene changes: the entry is paid for.
                                    if (window) window->SetButtonsInteractable(false);
                                    Manager<CurrentBattle>().SetCurrentActivityModeType(kind, true);
                                    if (window) window->RefreshUI();
                                },
                            .committed = [] { analytics::TrackOwnEvent("start_WorldBoss"); }});
}

void UI_WorldBoss::OnDisposed() {
    // Undoes the registration made in Init, before the base class disposes of the window. The
    // instance is tested because it may already be gone.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_WorldBoss, UI_WindowBase);
