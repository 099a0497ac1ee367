/*
 * Fills the rows of the raid window's lists and opens another player's base from them. InitWith of
 * a row stores its arguments, hides the row and asks for the player's profile; the reply stores
 * the profile, shows the row and runs InitUI, so the drawing methods may use mPlayerInfo_ without
 * a test. Each kind of row has a view button that leads to raid_rows::ViewBase, which asks for the
 * layout, writes the chosen player and the layout into shared managers and then opens the base
 * view. The base view's Open takes no layout, so those managers must be filled before it runs.
 */
#include "ui/homeland/HomeRaidRows.h"

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandCannonData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/items/BaseItemData.h"
#include "data/profile/AvatarData.h"
#include "data/profile/PlayerInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/WorldBossWeek.h"
#include "game/modes/homeland/HomelandBoosters.h"
#include "game/modes/homeland/HomelandConverters.h"
#include "game/modes/homeland/HomelandLayouts.h"
#include "game/modes/homeland/HomelandRaid.h"
#include "game/modes/homeland/HomelandStanding.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/sync/catalogues/AvatarCatalogue.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "net/convert/RewardSets.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "ui/hangar/cells/PlatformSAComponent.h"
#include "ui/homeland/HomeBaseView.h"
#include "ui/homeland/HomelandWindows.h"
#include "ui/loading/UI_Loading_Home.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemShow.h"

namespace raid_rows {

// The struct holds pointers to the row's own View fields, so one star gives the field, and testing
// that asks whether the node was found. An icon index that the catalogue does not know ends the
// drawing at once, and the frames and the name then keep what they showed before.
void DrawAvatar(const PlayerInfo& info, const AvatarViews& views) {
    const auto avatar = Running<AvatarCatalogue>().GetAvatarDataByIndex(info.mIconIndex_);
    if (!avatar) return;
    if (*views.avatar) {
        if (Manager<SessionFlags>().mStyleTag_) {
            avatar->GetIconEN(ItemLook::Into(*views.avatar));
        } else {
            avatar->GetIcon(ItemLook::Into(*views.avatar));
        }
    }
    // The index counts in the order in which the callers list their frames: Nomal, Silver, Gold,
    // Super. With 2, only the Gold frame is on; a number outside 0 to 3 turns all four off.
    const int frame = info.mExclusiveIndex();
    for (int index = 0; index < 4; ++index)
        if (*views.frames[index]) (*views.frames[index])->SetActive(index == frame);
    if (*views.name) (*views.name)->SetText(info.mNameStr_);
}

// The reply comes later, when the row that asked may be gone, so the lambda captures copies of
// everything, the uuid string included, and nothing of the row. A negative `attackedTime` means
// that the view is not for a revenge.
void ViewBase(const std::string& uuid, int type, bool canAttack, int stage, int64_t endTime, int64_t attackedTime) {
    // Begin and End bracket one request: when Begin refuses, nothing is sent. End comes first in
    // the reply, before any test, so that a failed answer also closes the bracket and the next tap
    // can ask again.
    if (!homeland_windows::BeginAskingForBase()) return;
    PlaneTcpOp::HomelandQueryPlayer(uuid, [=](bool ok, auto layouts, const SharedList<HL_BoosterData>& boosters) {
        homeland_windows::EndAskingForBase();
        // Not over a battle begun meanwhile, a raid's among them.
        if (!ok || !homeland_windows::MayShowBase()) return;
        auto& standing = Manager<HomelandStanding>();
        standing.mCurSelectAtkPlayerUUID_ = uuid;
        // Targets and the defence log pass -1, which leaves the stored time of the last revenge as
        // it was; 0 and above overwrite it.
        if (attackedTime >= 0) Manager<HomelandRaid>().mRevengeAttackedTime_ = attackedTime;
        // A computer's opponent is seen as its base was made for the list.
        SharedList<HL_BoosterData> shown = boosters;
        // A reply without layouts counts as an empty list, so the refresh below still replaces the
        // layout of the base viewed before.
        Repeated<HLPlatformConfigData> decks = layouts ? *layouts : Repeated<HLPlatformConfigData>{};
        // A uuid listed in AllAIBoosters takes both its boosters and its layout from the local
        // data, whatever the reply held. The two are replaced together so that they describe the
        // same base.
        if (const auto found = standing.AllAIBoosters.find(uuid); found != standing.AllAIBoosters.end()) {
            shown = found->second;
            decks = Attackable_PlayerSAComponent::GetAiData(uuid);
        }
        Manager<HomelandLayouts>().RefreshHLOtherPlayerPlatformConfigData(decks);
        if (const auto windows = UI_Manager::GetInstance()) windows->RemoveAllWindowByLayerName(UILayer::kPopUp);
        // Opening is left to the loading screen as a callback. It runs with its own copies, so it
        // needs neither the row nor the reply.
        UI_Loading_Home::PopHomelandLoading([=] { home_base_view::Open(type, canAttack, stage, shown, endTime); });
    });
}

// Adds cells and clears none, so a holder is meant to be filled once; a second call would put the
// same goods beside the first.
void PutGoods(const View<Node>& holder, const SharedList<BaseItemData>& goods) {
    if (!holder) return;
    for (const auto& item : goods) {
        const Handle<ItemShow> cell = ItemShow::CreateItemShow(item);
        if (!cell) continue;
        cell->GetNode().SetParent(Handle<Node>(&*holder), Keep::eLocal);
        cell->SetCountShow(false);
    }
}

// Exactly one of the two pictures is switched on, and only that one is given an icon. The count's
// text is written even when it is hidden, so the label never holds the figure of an earlier item.
void DrawGoods(const BaseItemData& item, const View<Image>& icon, const View<Image>& crystalIcon,
               const View<Text>& count, bool hideCount) {
    const bool crystal = item.mBaseItemType_ == BaseItemType::eCrystal;
    if (crystalIcon) crystalIcon.SetActive(crystal);
    if (icon) icon.SetActive(!crystal);
    if (const View<Image>& shown = crystal ? crystalIcon : icon; shown) item.GetIcon(ItemLook::Into(shown, crystal));
    if (count) {
        count.SetActive(!hideCount);
        count->SetText(Counts::TileCountText(item.mCount_));
    }
}

}  // namespace raid_rows

namespace {

using raid_rows::AvatarViews;

/// Asks for the profile, and runs `then` on the row when it comes; a row without one stays hidden.
template <class Row, class Then>
void WithProfile(Row& row, const std::string& uuid, Then then) {
    // Hidden before the request goes out, so a row whose profile fails or never comes shows no
    // half-filled views.
    row.GetNode().SetActive(false);
    // The reply holds a Handle, not a reference, because the list may have been rebuilt meanwhile;
    // the test of `self` drops an answer for a destroyed row.
    const Handle<Row> self(&row);
    PlaneTcpOp::GetPlayerInfo(uuid, [self, then](bool ok, std::shared_ptr<PlayerInfo> info) {
        if (!ok || !info || !self) return;
        self->GetNode().SetActive(true);
        // The profile has to be in place before `then` runs, since InitUI dereferences it.
        self->mPlayerInfo_ = std::move(info);
        then(*self);
    });
}

/// Copies of the template beside it, one a flag, each drawn with its deck's place; the template itself is hidden.
template <class Mark, class Draw>
void PutMarks(const View<Node>& templ, const std::vector<bool>& flags, Draw draw) {
    // The copies share the template's parent and earlier ones are not removed, so this too is for
    // one call a row. Flags {true, false, true} give three copies with places 0, 1 and 2; no flags
    // leave only the hidden template.
    if (!templ) return;
    Node& source = *templ;
    source.SetActive(false);
    for (size_t deck = 0; deck < flags.size(); ++deck) {
        const Handle<Node> copy = Instantiate(source, source.Parent());
        copy->SetActive(true);
        if (const auto mark = copy->GetComponent<Mark>()) draw(*mark, flags[deck], deck);
    }
}

int StageOf(const std::shared_ptr<PlayerInfo>& info) {
    return info ? info->mStage_ : 0;
}

}  // namespace

// --- A target ---

void Attackable_PlayerSAComponent::InitWith(const std::string& uuid, int score, const SharedList<BaseItemData>& rewards,
                                            const Repeated<HLPlatformConfigData>& platforms,
                                            std::function<void()> click) {
    mUUID_ = uuid;
    mScore_ = score;
    mRewardList_ = rewards;
    // Copied into an object that the row owns, because RefreshPlatform reads it only after the
    // profile has arrived, when the caller's list may no longer exist.
    mPlatformConfigData_ = std::make_shared<Repeated<HLPlatformConfigData>>(platforms);
    mClickCallback_ = std::move(click);
    WithProfile(*this, uuid, [](Attackable_PlayerSAComponent& row) { row.InitUI(); });
}

// Answers for any uuid in the list of targets, without checking that it is a computer's; ViewBase
// makes that choice through AllAIBoosters. An unknown uuid, or an entry without player data, gives
// an empty layout.
Repeated<HLPlatformConfigData> Attackable_PlayerSAComponent::GetAiData(const std::string& uuid) {
    const auto& targets = Manager<HomelandStanding>().mHLAttackInfoDic_;
    const auto found = targets.find(uuid);
    if (found == targets.end() || !found->second.mHomelandPlayer_) return {};
    return found->second.mHomelandPlayer_->platformarray();
}

void Attackable_PlayerSAComponent::InitUI() {
    if (RankScore_AT) RankScore_AT->SetText(Counts::CountText(mScore_));
    mAni_ = GetComponent<Animator>();
    InitButtonEvent();
    RefreshAvatar();
    RefreshRewards();
    RefreshPlatform();
}

void Attackable_PlayerSAComponent::RefreshAvatar() {
    raid_rows::DrawAvatar(
        *mPlayerInfo_, AvatarViews{{&Bg_Avatar_Nomal_AT, &Bg_Avatar_Silver_AT, &Bg_Avatar_Gold_AT, &Bg_Avatar_Super_AT},
                                   &Avatar_AT,
                                   &Text_AtkPlayerID});
}

void Attackable_PlayerSAComponent::RefreshRewards() {
    raid_rows::PutGoods(Plunderable, mRewardList_);
}

// Makes three cards first, each in the state without figures, and then redraws those that have a
// deck. With two decks, cards 1 and 2 get their sums and card 3 stays as first drawn.
void Attackable_PlayerSAComponent::RefreshPlatform() {
    if (!Platform) return;
    Node& templ = Platform->GetNode();
    templ.SetActive(false);
    std::vector<Handle<PlatformSAComponent>> cards;
    for (int card = 0; card < 3; ++card) {
        const Handle<Node> copy = Instantiate(templ, templ.Parent());
        copy->SetActive(true);
        cards.push_back(copy->GetComponent<PlatformSAComponent>());
        if (cards.back()) cards.back()->InitWith(true, card + 1, "", "");
    }
    const auto& catalogue = Running<HomelandCatalogue>();
    // The bound keeps both indexes valid: more than three decks are cut to the three cards, and
    // fewer leave the remaining cards alone.
    for (int j = 0; j < std::min<int>(3, mPlatformConfigData_->size()); ++j) {
        const auto deck = HomelandConverters::ConvertFrom((*mPlatformConfigData_)[j]);
        // A deck's figures are the sums of its platform, its cannons and its boss, each at its own
        // level. A platform of 1000 attack with two cannons of 200 and a boss of 500 comes to
        // 1900. A part that is absent, or whose row the catalogue lacks, adds nothing.
        int64_t attack = 0;
        int64_t hp = 0;
        if (deck->mPlatformData_)
            if (const auto row = catalogue.GetHomelandPlatformData(deck->mPlatformData_->mDataIndex_)) {
                attack += row->GetAtkValue(deck->mPlatformData_->mLv_);
                hp += row->GetHpValue(deck->mPlatformData_->mLv_);
            }
        for (const auto& slot : deck->mHL_CannnonConfigDataList_) {
            if (!slot || !slot->mHLCannonData_) continue;
            if (const auto row = catalogue.GetHomelandCannonData(slot->mHLCannonData_->mDataIndex_)) {
                attack += row->GetAtkValue(slot->mHLCannonData_->mLv_);
                hp += row->GetHpValue(slot->mHLCannonData_->mLv_);
            }
        }
        if (deck->mBossData_)
            if (const auto row = catalogue.GetHomelandBossData(deck->mBossData_->mDataIndex_)) {
                attack += row->GetAtkValue(deck->mBossData_->mLv_);
                hp += row->GetHpValue(deck->mBossData_->mLv_);
            }
        if (cards[j])
            cards[j]->InitWith(false, j + 1, WorldBossWeek::Numdispose(std::to_string(attack)),
                               WorldBossWeek::Numdispose(std::to_string(hp)));
    }
}

void Attackable_PlayerSAComponent::InitButtonEvent() {
    if (SrcType) SrcType->OnClick.Add(this, [this] { OnRowClick(); });
    if (Btn_View_AT) Btn_View_AT->OnClick.Add(this, [this] { OnView(); });
}

// The choice is stored before the callback runs, so whoever handles the click can already read the
// new target. Unlike OnView, this asks the server for nothing.
void Attackable_PlayerSAComponent::OnRowClick() {
    Manager<HomelandStanding>().mCurSelectAtkPlayerUUID_ = mUUID_;
    // mIsFace_ starts true, so the first click plays HomeAtk_F2B and the next HomeAtk_B2F. It
    // flips only when an animation is played, which keeps it in step with the side that is shown.
    if (mAni_) {
        mAni_->Play(mIsFace_ ? "HomeAtk_F2B" : "HomeAtk_B2F");
        mIsFace_ = !mIsFace_;
    }
    if (mClickCallback_) mClickCallback_();
}

void Attackable_PlayerSAComponent::OnView() {
    // A target has no revenge window, hence the end time 0 and the attacked time -1.
    raid_rows::ViewBase(mUUID_, home_base_view::kRaidTarget, true, StageOf(mPlayerInfo_), 0, -1);
}

// --- A raid suffered ---

void Counterattack_PlayerSAComponent::InitWith(const std::shared_ptr<HomelandAttackInformation>& record,
                                               const std::string& uuid, int score,
                                               const SharedList<BaseItemData>& goods, bool isRevenged, bool isTimeout,
                                               std::vector<bool> defeats, int64_t attackedTime, int loseScore,
                                               int64_t endTimer) {
    mAtkInfo = record;
    mUUID_ = uuid;
    mScore_ = score;
    mGotItemList_ = goods;
    mIsRevenged_ = isRevenged;
    mIsTimeout_ = isTimeout;
    mDefeatList_ = std::move(defeats);
    mAttackedTime_ = attackedTime;
    mLoseScore_ = loseScore;
    mEndTimer = endTimer;
    WithProfile(*this, uuid, [](Counterattack_PlayerSAComponent& row) {
        // Any beaten platform gives grounds for revenge: {false, true} does, {false, false} does
        // not. An empty list does too, because IsAllFalse is false for it.
        row.mIsNeedRevenge_ = !IsAllFalse(row.mDefeatList_);
        row.mCanRevenge_ = row.mIsNeedRevenge_ && !row.mIsRevenged_ && !row.mIsTimeout_;
        row.InitUI();
    });
}

bool Counterattack_PlayerSAComponent::IsAllFalse(const std::vector<bool>& flags) {
    // The test for emptiness is needed because none_of is true of an empty list.
    return !flags.empty() && std::ranges::none_of(flags, [](bool flag) { return flag; });
}

void Counterattack_PlayerSAComponent::InitUI() {
    if (RankScore_CA) RankScore_CA->SetText(Counts::CountText(mScore_));
    raid_rows::DrawAvatar(
        *mPlayerInfo_, AvatarViews{{&Bg_Avatar_Nomal_CA, &Bg_Avatar_Silver_CA, &Bg_Avatar_Gold_CA, &Bg_Avatar_Super_CA},
                                   &Avatar_CA,
                                   &Text_CAPlayerID});
    RefreshDefeatStatus();
    RefreshRewards();
    RefreshStaus();
    InitButtonEvent();
    // Set last, so that Update leaves the row alone until the reply has worked out mCanRevenge_;
    // before that a refresh would choose Text_NoRevenge.
    mReady_ = true;
}

void Counterattack_PlayerSAComponent::RefreshDefeatStatus() {
    // The flags are told from the attacker's side and the marks from the owner's: true, a beaten
    // platform, shows Lose.
    PutMarks<Bg_ResultSAComponent>(Bg_Result, mDefeatList_, [](Bg_ResultSAComponent& mark, bool beaten, size_t) {
        if (mark.Win) mark.Win->SetActive(!beaten);
        if (mark.Lose) mark.Lose->SetActive(beaten);
    });
}

void Counterattack_PlayerSAComponent::RefreshRewards() {
    if (Lose_Trophy) Lose_Trophy->SetActive(true);
    // The minus sign is added here, so the score is kept as a positive loss: 15 reads "-15".
    if (Text_Minus_Score) Text_Minus_Score->SetText(Format("-{0}", mLoseScore_));
    raid_rows::PutGoods(Item_Loss, mGotItemList_);
}

// Runs again and again as time passes, so it first hides every panel and button and then shows the
// one state that holds. The order decides between states: revenged goes before timed out, and both
// before no revenge.
void Counterattack_PlayerSAComponent::RefreshStaus() {
    const auto show = [](const auto& view, bool shown) {
        if (view) view.SetActive(shown);
    };
    for (const View<Node>* panel : {&Text_Revenged, &Text_Timed_Out, &Text_NoRevenge, &Revenge_Prepare, &Revenge_Time})
        show(*panel, false);
    show(Btn_View_CA, false);
    show(Btn_ATK_Now, false);
    if (mIsRevenged_) return show(Text_Revenged, true);
    if (mIsTimeout_) return show(Text_Timed_Out, true);
    if (!mCanRevenge_) return show(Text_NoRevenge, true);
    const int64_t now = Calendar::GetTimeStamp(false);
    // Revenge opens for the last four hours, 14400 seconds, before mEndTimer. With 20000 seconds
    // left the wait is 5600 and the row shows Revenge_Prepare; at 14400 left the wait is 0 and the
    // attack button appears with the remaining time.
    const int64_t wait = mEndTimer - now - kRevengeOpenSeconds;
    if (wait < 1) {
        show(Revenge_Time, true);
        // Held at zero once the end has passed, since mIsTimeout_ is not worked out anew here and
        // the row stays in this state.
        if (Text_RT)
            Text_RT->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(std::max<int64_t>(mEndTimer - now, 0))));
        show(Btn_ATK_Now, true);
    } else {
        show(Revenge_Prepare, true);
        if (Text_RP) Text_RP->SetText(Calendar::FormatTimeHMS(static_cast<int32_t>(wait)));
        show(Btn_View_CA, true);
    }
}

// Both buttons open the same view; RefreshStaus shows at most one of them, the first while waiting
// and the second once revenge is open.
void Counterattack_PlayerSAComponent::InitButtonEvent() {
    if (Btn_View_CA) Btn_View_CA->OnClick.Add(this, [this] { OnView(); });
    if (Btn_ATK_Now) Btn_ATK_Now->OnClick.Add(this, [this] { OnView(); });
}

void Counterattack_PlayerSAComponent::OnView() {
    // The view's end time comes from the raid's record, or is 0 without one, while the row's own
    // countdown runs on mEndTimer. The attacked time goes along so that ViewBase stores which raid
    // is being avenged.
    raid_rows::ViewBase(mUUID_, home_base_view::kRevenge, mCanRevenge_, StageOf(mPlayerInfo_),
                        mAtkInfo ? mAtkInfo->endtimestamp() : 0, mAttackedTime_);
}

void Counterattack_PlayerSAComponent::Update() {
    // Every sixtieth frame is enough for a clock that shows seconds, about once a second at 60
    // frames a second.
    if (mReady_ && Time::FrameCount() % 60 == 0) RefreshStaus();
}

// --- The defence log ---

void Defense_PlayerSAComponent::InitWith(const std::string& uuid, int score, std::vector<bool> defeats) {
    mUUID_ = uuid;
    mScore_ = score;
    mDefeatList_ = std::move(defeats);
    WithProfile(*this, uuid, [](Defense_PlayerSAComponent& row) { row.InitUI(); });
}

void Defense_PlayerSAComponent::InitUI() {
    if (RankScore_D) RankScore_D->SetText(Counts::CountText(mScore_));
    // The avatar's view is bound to the name Avatar_CA, as in the revenge row, although this row's
    // other views end in _D.
    raid_rows::DrawAvatar(*mPlayerInfo_,
                          AvatarViews{{&Bg_Avatar_Nomal_D, &Bg_Avatar_Silver_D, &Bg_Avatar_Gold_D, &Bg_Avatar_Super_D},
                                      &Avatar_CA,
                                      &Text_DPlayerID});
    RefreshDefeatStatus();
    if (Btn_View_D)
        Btn_View_D->OnClick.Add(this, [this] {
            // The log only shows the base, so attacking is off, and no revenge times are passed.
            raid_rows::ViewBase(mUUID_, home_base_view::kDefenceLog, false, StageOf(mPlayerInfo_), 0, -1);
        });
}

void Defense_PlayerSAComponent::RefreshDefeatStatus() {
    PutMarks<Bg_Result_DSAComponent>(Bg_Result_D, mDefeatList_,
                                     [](Bg_Result_DSAComponent& mark, bool beaten, size_t deck) {
                                         // The two pictures of a fallen deck take turns along the base, so that two
                                         // equal raids look alike.
                                         const bool first = deck % 2 == 0;
                                         if (mark.Win_D) mark.Win_D->SetActive(!beaten);
                                         if (mark.Lose_D1) mark.Lose_D1->SetActive(beaten && first);
                                         if (mark.Lose_D2) mark.Lose_D2->SetActive(beaten && !first);
                                     });
}

REGISTER_CLASS(Attackable_PlayerSAComponent, Component);
REGISTER_CLASS(Counterattack_PlayerSAComponent, Component);
REGISTER_CLASS(Defense_PlayerSAComponent, Component);
REGISTER_CLASS(Bg_ResultSAComponent, Component);
REGISTER_CLASS(Bg_Result_DSAComponent, Component);
