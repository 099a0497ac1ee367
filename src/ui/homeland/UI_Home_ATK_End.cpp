/*
 * Reports a finished homeland attack to the server, books the answer into the game's state and
 * shows the result. Init picks the revenge or the raid request; each answer is booked first, then
 * copied into the window, and InitUI draws it. If the player's score changed, CountScore plays the
 * change before ShowEnd brings the goods and the way out; otherwise ShowEnd follows at once, as it
 * does after a failure. The battle behind is kept frozen meanwhile, so waits and tweens run on
 * real time. Leave lifts the pause and opens the loading curtain.
 */
#include "ui/homeland/UI_Home_ATK_End.h"

#include <algorithm>

#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "data/profile/PlayerInfo.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Settings.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GamePause.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Counts.h"
#include "game/session/SocialAccount.h"
#include "game/state/PlayerProfile.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/battle/BattleTally.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/HomelandSync.h"
#include "game/sync/RankingRelay.h"
#include "game/sync/RewardGrants.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Profile.pb.h"
#include "ui/homeland/HomeRaidRows.h"
#include "ui/loading/UI_LoadingSpine.h"
#include "ui/ranking/RankRows.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemShow.h"

namespace {

// Has to match the length of the flag arrays, since RefreshDefeatStatus indexes them with it.
constexpr int kDecks = 3;
constexpr float kPause = 0.01f;
// The change appears after 1.5 s, stays for 1.5 s, and the count then takes 0.3 s, so the goods
// and the exit come about 3.3 s after CountScore starts.
constexpr double kChangeShownAfter = 1.5;
constexpr double kChangeShownFor = 1.5;
constexpr float kCountSeconds = 0.3f;
// Used both as the delay between marks and as the length of each bounce: the three start at 0.5,
// 1.0 and 1.5 s, and the last ends at 2.0 s.
constexpr float kMarkStep = 0.5f;
// Smallest opponent score change that is written to the board: a change of 1 is left out, 2 is
// sent.
constexpr int kBoardWriteFrom = 2;
constexpr int kFirstHighScoreMark = 10;
constexpr std::string_view kFirstHighScoreKey = "isFirstScoreHighTo8000";

// Views may be missing from the layout; a missing one is skipped, so callers need no check of
// their own.
void ShowIf(const auto& view, bool shown) {
    if (view) view.SetActive(shown);
}

}  // namespace

// Flags of true, false, true give 2. Init reports a full victory only for a count above 2, so all
// three decks must have fallen.
int UI_Home_ATK_End::GetPlatformBeatedCount(const std::array<bool, 3>& flags) {
    return static_cast<int>(std::ranges::count(flags, true));
}

void UI_Home_ATK_End::Init() {
    auto& standing = Manager<HomelandStanding>();
    const std::string& raided = Manager<HomelandRaid>().mHLTargetUUID_;
    // The raid's own target takes precedence; the player selected in the standing is used only
    // when that is empty.
    mUUID_ = raided.empty() ? standing.mCurSelectAtkPlayerUUID_ : raided;
    const auto flags = Manager<HomelandRaid>().mHLDefeatStatusList_;
    const int beaten = GetPlatformBeatedCount(flags);
    // The exit stays hidden until ShowEnd, so the player can't leave by it before the answer is in
    // and the score has played.
    ShowIf(Btn_Skip, false);
    ShowIf(Icon_Armor, false);
    ShowIf(Text_My_Score_Add, false);
    ShowIf(Text_My_Score_Minus, false);
    if (Btn_Skip) Btn_Skip->OnClick.Add(this, [this] { Leave(); });
    Manager<CurrentBattle>().mNeedShowPauseUIWhenLoseFocus_ = false;
    Manager<GamePause>().PauseGame(true, kPause);

    // Both requests may outlive the window. Their callbacks book without it and test this handle
    // before touching any member.
    const Handle<UI_Home_ATK_End> self(this);
    const int64_t start = Manager<HomelandRaid>().mHLStartGameTime_;
    mIsRevenge_ = Manager<HomelandBoosters>().mHLBattleModeType_ == HomelandBoosters::HLBattleModeType::eRevenge;
    if (mIsRevenge_) {
        // The revenge answer carries no score change for the player, so this branch leaves
        // mPlayerDeltaScore_ alone.
        PlaneTcpOp::VerifyRevengeResult(mUUID_, beaten > 2, start,
                                        [self](bool ok, auto increase, int own, int other, auto change) {
                                            if (!ok) {
                                                if (self) self->OnFailure();
                                                return;
                                            }
                                            // Must be read before booking, which overwrites
                                            // mHLRankScore_. Read later, the label would open with
                                            // the new score instead of the old one.
                                            const int before = Manager<HomelandStanding>().mHLRankScore_;
                                            SharedList<BaseItemData> items = BookRevenge(increase, own, change);
                                            if (!self) return;
                                            self->mItems_ = std::move(items);
                                            self->mPlayerScore_ = own;
                                            self->mBattlePlayerScore_ = other;
                                            self->InitUI(before);
                                        });
        return;
    }
    const int kills = Running<BattleTally>().mKillMonsterCountInBattle_;
    // Unlike a revenge, a raid also reports the number of fallen decks, the kills and the flag of
    // each deck.
    PlaneTcpOp::VerifyInvadeResult(
        mUUID_, beaten > 2, beaten, start, kills, std::vector<bool>(flags.begin(), flags.end()),
        [self](bool ok, const PlaneTcp::HomelandRaidOps::RaidReport& report) {
            if (!ok) {
                if (self) self->OnFailure();
                return;
            }
            const int before = Manager<HomelandStanding>().mHLRankScore_;
            BookRaid(report);
            if (!self) return;
            // The increase is optional; without it the list is empty and the report shows no
            // goods.
            self->mItems_ = report.increase ? RewardSets::ConvertFrom(*report.increase) : SharedList<BaseItemData>{};
            self->mPlayerScore_ = report.mRankScore;
            self->mBattlePlayerScore_ = report.tRankScore;
            self->mDeltaScore_ = report.deltaScore;
            self->mIsRobbot_ = report.isDummy;
            self->mPlayerDeltaScore_ = report.playerDelta;
            self->InitUI(before);
        });
}

// The server has booked the battle once its report is answered, so the game books it too, also when the window has
// gone meanwhile; the window only shows it.

SharedList<BaseItemData> UI_Home_ATK_End::BookRevenge(const PlaneTcp::HomelandRaidOps::Set& increase, int rankScore,
                                                      const PlaneTcp::HomelandRaidOps::Set& change) {
    SharedList<BaseItemData> items = increase ? RewardSets::ConvertFrom(*increase) : SharedList<BaseItemData>{};
    // Gold and gems come as the totals.
    for (const auto& item : items) {
        const auto plain = std::dynamic_pointer_cast<ItemData>(item);
        // Adding these to storage as well would count them on top of the totals that CheckGold and
        // CheckDiamond take below. An item that isn't an ItemData goes to storage like any other
        // goods.
        if (plain && (plain->mItemType_ == ItemType::eGold || plain->mItemType_ == ItemType::eDiamond)) continue;
        Running<Storage>().AddBaseItemToStorage(item, true);
    }
    if (change) {
        Running<RewardGrants>().CheckGold(change->gold());
        Running<RewardGrants>().CheckDiamond(change->diamond());
    }
    // The server sends the resulting score, not a difference, so it replaces the old value.
    Manager<HomelandStanding>().mHLRankScore_ = rankScore;
    Manager<HomelandRecord>().mHLAttackInfoRF_.clear();
    // What came back of the production was not destroyed after all, as the server now counts it.
    if (increase) {
        auto& parts = Manager<HomelandRecord>().mHomelandRealRewardsInfo;
        // The parts are matched by their serialized bytes, so the returned set must equal a
        // destroyed part exactly. Only the first match is erased: if two destroyed parts hold the
        // same goods, one remains.
        const std::string bytes = increase->SerializeAsString();
        const auto lost = std::ranges::find_if(parts, [&bytes](const auto& part) {
            return part && part->isdestroy() && part->reward().SerializeAsString() == bytes;
        });
        if (lost != parts.end()) parts.erase(lost);
    }
    return items;
}

void UI_Home_ATK_End::BookRaid(const PlaneTcp::HomelandRaidOps::RaidReport& report) {
    analytics::TrackEvent("get_cups", Format("value,{0}", report.mRankScore));
    // The stamina left and its timestamp come from the same report and are set together, so the
    // stored time belongs to the stored amount.
    Running<RewardGrants>().CheckEnergy(report.staminaLeft);
    Running<Wallet>().mStaminaTimeStamp_ = report.staminaTimestamp;
    Manager<HomelandStanding>().mHLRankScore_ = report.mRankScore;
    // The menu announces the first climb past the mark once.
    if (report.isFirstScoreHighTo8000) engine::Settings::Current().SetInt(kFirstHighScoreKey, kFirstHighScoreMark);
    Manager<HomelandStanding>().ClearHLAttackInfo();
}

void UI_Home_ATK_End::OnFailure() {
    // Nothing was booked: the way out is all there is to show.
    ShowEnd();
}

void UI_Home_ATK_End::InitUI(int scoreBefore) {
    // The opponent's name and avatar are hidden before RefreshAvatar asks for them, as its answer
    // is what shows them again. If that request fails, they stay hidden.
    ShowIf(Text_CAPlayerID, false);
    ShowIf(Avatar_CA, false);
    RefreshAvatar();
    RefreshDefeatStatus(Manager<HomelandRaid>().mHLDefeatStatusList_);
    ShowIf(Bg_Light_Area, !mIsRevenge_);
    if (Text_My_Score) Text_My_Score->SetText(Counts::CountText(scoreBefore));
    // With a change of 20 the gain label is set to "+20"; with -20 the loss label is used. Both
    // remain hidden here until CountScore shows the right one.
    const int d = mPlayerDeltaScore_;
    if (d > 0 && Text_My_Score_Add) Text_My_Score_Add->SetText(Format("+{0}", d));
    if (d < 0 && Text_My_Score_Minus) Text_My_Score_Minus->SetText(Counts::CountText(d));
    // Either path leads to ShowEnd exactly once: at once for no change, or at the end of
    // CountScore.
    if (d != 0) {
        StartRoutine(CountScore(), "CountScore");
    } else {
        ShowEnd();
    }
    PlayerProfile& profile = Running<PlayerProfile>();
    const auto& social = *Manager<SocialAccount>().mFbInformation_;
    // The player's own entry is written whatever the change was. The picture is passed only while
    // the social account is logged in, and the result of the write is ignored.
    RankingRelay::CommitRankingListInRunTime(RankType::RT_Homeland, mPlayerScore_, profile.mAvatarIndex_,
                                             social.islogin() ? social.fbpicture() : std::string(),
                                             ranking::OwnName(profile.PlayerName()), [](bool, int) {});
}

Routine UI_Home_ATK_End::CountScore() {
    // The caller starts this only for a change other than zero, so anything not positive is a
    // loss.
    const View<Text>& change = mPlayerDeltaScore_ > 0 ? Text_My_Score_Add : Text_My_Score_Minus;
    // Update drives the time scale to 0, so a wait on scaled time would not finish; hence
    // RealSeconds here and RealTime on the tween.
    co_await RealSeconds(kChangeShownAfter);
    ShowIf(change, true);
    co_await RealSeconds(kChangeShownFor);
    ShowIf(change, false);
    if (Text_My_Score) {
        // The tween's callback checks the label on each step, since it may go while the count is
        // running.
        const Handle<Text> label(&*Text_My_Score);
        co_await Tween(this)
            .Count(0, mPlayerScore_, kCountSeconds,
                   [label](int64_t value) {
                       if (label) label->SetText(Counts::CountText(value));
                   })
            .RealTime();
    }
    ShowEnd();
}

// Call once per window: RefreshRewards appends cells without removing earlier ones, so a second
// call would show the goods twice.
void UI_Home_ATK_End::ShowEnd() {
    RefreshRewards();
    ShowIf(Btn_Skip, true);
}

void UI_Home_ATK_End::RefreshAvatar() {
    const Handle<UI_Home_ATK_End> self(this);
    PlaneTcpOp::GetPlayerInfo(mUUID_, [self](bool ok, std::shared_ptr<PlayerInfo> info) {
        // The window is tested before any member is used; a failed or empty answer leaves the
        // opponent's part hidden.
        if (!ok || !info || !self) return;
        ShowIf(self->Text_CAPlayerID, true);
        ShowIf(self->Avatar_CA, true);
        self->mPlayerInfo_ = std::move(info);
        raid_rows::DrawAvatar(*self->mPlayerInfo_, {{&self->Bg_Avatar_Nomal_CA, &self->Bg_Avatar_Silver_CA,
                                                     &self->Bg_Avatar_Gold_CA, &self->Bg_Avatar_Super_CA},
                                                    &self->Avatar_CA,
                                                    &self->Text_CAPlayerID});
        if (self->Text_Opponent_Score) self->Text_Opponent_Score->SetText(Counts::CountText(self->mBattlePlayerScore_));
        // The server keeps the opponent's score and the board with it; this write only tells of the change.
        if (!self->mIsRobbot_ && self->mDeltaScore_ >= kBoardWriteFrom)
            RankingRelay::CommitRankingListInRunTimeInOtherPlayer(RankType::RT_Homeland, self->mBattlePlayerScore_,
                                                                  self->mUUID_, [](bool, int) {});
    });
}

void UI_Home_ATK_End::RefreshDefeatStatus(const std::array<bool, 3>& flags) {
    // Icon_Armor is the template, hidden by Init; its copies are switched on one by one and put
    // under the same parent.
    if (!Icon_Armor) return;
    Node& templ = *Icon_Armor;
    // Each mark bounces in half a second after the one before, on real time: the battle behind is frozen.
    for (int a = 1; a <= kDecks; ++a) {
        const Handle<Node> mark = Instantiate(templ, templ.Parent());
        // Starting at scale zero keeps an active mark invisible until its delayed tween begins.
        mark->SetLocalScale(Vec3(0.f));
        mark->SetActive(true);
        // The loop counts from 1 so that the first mark is delayed too; flags and decks count from
        // 0, hence a - 1.
        if (const auto armor = mark->GetComponent<Icon_ArmorSAComponent>()) armor->InitWith(flags[a - 1], a - 1);
        Tween(this).Scale(mark, 1.f, kMarkStep).SetEase(Ease::eOutBounce).Delay(kMarkStep * a).RealTime();
    }
}

void UI_Home_ATK_End::RefreshRewards() {
    if (!Item_Loss) return;
    for (const auto& item : mItems_) {
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(item);
        // An item for which no cell could be made is skipped, and the others still appear.
        if (cell) cell->GetNode().SetParent(Handle<Node>(&*Item_Loss), Keep::eLocal);
    }
}

void UI_Home_ATK_End::Leave() {
    // Set before closing, so it is already in place when the flow moves on. Nothing after Close()
    // reads a member of this window.
    Manager<HomelandRaid>().IsNeedShowMainHomelandUI_ = true;
    Close();
    // Lifts the pause Init set; without it the game would stay paused after the report.
    Manager<GamePause>().PauseGame(false, kPause);
    if (const auto curtain = UI_Manager::Open<UI_LoadingSpine>()) curtain->ShowClose();
}

void UI_Home_ATK_End::Update() {
    // The battle behind stays frozen while the report is read.
    if (Time::Scale() > 0.f) Time::SetScale(std::lerp(Time::Scale(), 0.f, std::min(1.f, Time::RealDelta() * 100.f)));
}

// --- The marks and the goods ---

void Icon_ArmorSAComponent::InitWith(bool isDefeat, int deck) {
    // Each deck has its own picture of a fall, so the report's marks come in one order.
    const int picture = deck % 3;
    // For the decks 0 to 2 passed by RefreshDefeatStatus, exactly one of the four pictures shows:
    // the deck's own if it fell, otherwise Icon_Fail.
    ShowIf(Icon_Win1, isDefeat && picture == 0);
    ShowIf(Icon_Win2, isDefeat && picture == 1);
    ShowIf(Icon_Win3, isDefeat && picture == 2);
    ShowIf(Icon_Fail, !isDefeat);
    ShowIf(Text_Beaten, isDefeat);
    ShowIf(Text_Held, !isDefeat);
}

void ResultItemSAComponent::SetData(std::shared_ptr<BaseItemData> data, bool red) {
    mData = std::move(data);
    mShowRedBgTag = red;
    // Before OnStart the data is only stored; OnStart then draws it. Later calls redraw at once,
    // so SetData may come before or after the start.
    if (isStart) Draw();
}

void ResultItemSAComponent::OnStart() {
    Draw();
    isStart = true;
}

void ResultItemSAComponent::Draw() {
    ShowIf(Bg_Normal, !mShowRedBgTag);
    ShowIf(Bg_Red, mShowRedBgTag);
    // Without data only the background is set, and the icon and count stay as they are.
    if (mData) raid_rows::DrawGoods(*mData, Icon_Item, Icon_Crystal, Text_Count, false);
}

REGISTER_CLASS(UI_Home_ATK_End, UI_WindowBase);
REGISTER_CLASS(Icon_ArmorSAComponent, Component);
REGISTER_CLASS(ResultItemSAComponent, Component);
