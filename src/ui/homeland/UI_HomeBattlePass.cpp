/*
 * Runs the homeland battle pass window: the level bar, the reward list, the claim and token
 * buttons, and a floating tip that advertises a featured reward further down the list. Init reads
 * the state from HomelandPass, then listens for two events, one refreshing the token display and
 * one the claim button and the featured levels. BuildShowList has to run before SetUpTip, which
 * trims its result and starts following the scroll. From then on scroll changes go through
 * PlaceTip, which picks a level and hands it to ShowTipFor. The list's opening position waits for
 * the first Update.
 */
#include "ui/homeland/UI_HomeBattlePass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>

#include "data/equipment/BaseEquipmentData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/render/Screen.h"
#include "engine/ui/scroll/RecycleScroller.h"
#include "engine/ui/scroll/ScrollView.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/TimedOffers.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "ui/homeland/Bg_Reward_Item_HomeSAComponent.h"
#include "ui/homeland/HomelandRewardLook.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/lists/BattlePassRewardSources.h"

namespace {

constexpr std::string_view kTokenChanged = "HL_BP_RefreshTokenState";
constexpr std::string_view kClaimChanged = "HL_BP_RefreshClaimAllState";
constexpr int kTimeFrames = 60;
/// Layout units of a 16:9 screen's height at its width of 720.
constexpr int kBaseHeight = 1280;
constexpr int kLayoutWidth = 720;
// The largest screen offset still treated as showing fewer than five rows. A 1080 x 2100 screen
// gives 1400 - 1280 = 120 and falls under it; 1080 x 2160 gives 160 and does not.
constexpr int kLessThanFiveRows = 139;
/// The first featured level that a screen of five rows or more shows at once.
constexpr int kShownAtOnce = 5;
/// How far down the tip's button scrolls, and the level that stands for the end of the list.
constexpr float kMostScroll = 5600.f;
constexpr int kPastTheEnd = 33;
// Scroll moves shorter than this leave the tip alone, so small jitters do not flip the direction
// that PlaceTip works from.
constexpr float kTipSlack = 5.f;
// Limits that replace the computed ones on a short screen when a level lies too near the top for
// its own distance to be useful.
constexpr float kNearTopDown = 160.f;
constexpr float kNearTopUp = 10.f;
constexpr float kSkillIconScale = 0.5f;
/// The view of the list on a screen of 16:9, before the list is laid out.
constexpr float kFourRows = 4.f * UI_HomeBattlePass::kRowSize;

HomelandPass& Pass() {
    return Manager<HomelandPass>();
}

}  // namespace

void UI_HomeBattlePass::ShowLog(std::string_view text) const {
    Log::Info("[ UI_HomeBattlePass:]{}", text);
}

// Fills the bar by the share of the current level's span. With 100 and 300 as the thresholds, a
// score of 150 gives 50 / 200 = 0.25. Equal thresholds give a full bar, which also avoids a
// division by zero.
float UI_HomeBattlePass::BarValue(int score, int previous, int next) {
    if (next == previous) return 1.f;
    return std::clamp(static_cast<float>(score - previous) / static_cast<float>(next - previous), 0.f, 1.f);
}

void UI_HomeBattlePass::Init() {
    // The format strings are taken before anything is written to these texts, since later
    // refreshes fill the saved pattern again.
    Text_Event_TimeStr_ = ItemLook::FormatOf(Text_Event_Time);
    Text_Event_NameStr_ = ItemLook::FormatOf(Text_Event_Name);
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Close(); });
    Btn_Back->OnClick.Add(this, [this] { Close(); });
    Btn_ClaimAll->OnClick.Add(this, [] { Pass().HomeLandGetAllBattlePassReward(); });
    Btn_BuyToken->OnClick.Add(this, [this] { BuyToken(); });
    EventPass_Tips->OnClick.Add(this, [this] { OnTipClicked(); });
    RefreshClaimAll();
    RefreshToken();
    Listen(kTokenChanged, [this] { RefreshToken(); });
    Listen(kClaimChanged, [this] {
        RefreshClaimAll();
        BuildShowList();
    });

    // Without a config the name, level and bar keep what the layout holds; the reward list and the
    // tip are still set up.
    mHLBattlePassConfig_ = Running<TimedOffers>().mHLBattlePassConfig_;
    HomelandPass& pass = Pass();
    if (mHLBattlePassConfig_) {
        Text_Event_Name->SetText(Format(Text_Event_NameStr_, mHLBattlePassConfig_->battlepassseasion()));
        // The score is capped at the pass's top score, so a surplus does not count beyond the last
        // threshold.
        const int score = std::min(pass.mHL_BattleScore_, pass.GetHomeLandTopMaxScore());
        int level = 1;
        const int next = pass.GetHLCurrentMaxScore(level);
        const int previous = pass.GetHomeLandCehckScore(level - 2);
        *Bg_Reward_Item_HomeSAComponent::sCurCanClaimbRewardIndex_ = level - 2;
        // The reward list holds two entries a level. With 60 entries, level 31 needs 62, so the
        // text falls back to 30.
        const int levels = static_cast<int>(pass.mHL_RewardList_.size()) / 2;
        Text_TMP_Level->SetText(ToText(std::ssize(pass.mHL_RewardList_) < 2 * std::ptrdiff_t{level} ? levels : level));
        if (next == previous) {
            Text_TMP_BeatPlatform->SetText("");
        } else {
            ItemLook::ShowCount(Text_TMP_BeatPlatform, next - score);
        }
        EventPass_Level_FillArea->SetFraction(BarValue(score, previous, next));
    }
    RefreshTime();
    BuildShowList();
    SetUpTip();
    if (!pass.mHL_RewardList_.empty()) {
        Reward_ItemList->SetData(std::make_shared<SharedList<RewardItems>>(pass.mHL_RewardList_));
        // The list has its rows once it has started: it opens at the player's level on the first frame.
        mOpeningDue_ = true;
    }
}

// Finds the first reached level with something left to claim; the special reward counts only once
// the pass is paid for. If all are claimed it gives the next level, held to the last row. The
// inner max keeps the clamp's upper bound from dropping below zero for an empty list.
int UI_HomeBattlePass::OpeningRow() const {
    const HomelandPass& pass = Pass();
    const int reached = *Bg_Reward_Item_HomeSAComponent::sCurCanClaimbRewardIndex_;
    for (int k = 0; k <= reached; ++k) {
        if (!pass.mHL_BP_NormalGettedRewards_.contains(k)) return k;
        if (pass.mHL_IsPaySpecial_ && !pass.mHL_BP_SpecialGettedRewards_.contains(k)) return k;
    }
    const int levels = static_cast<int>(pass.mHL_RewardList_.size()) / 2;
    return std::clamp(reached + 1, 0, std::max(levels - 1, 0));
}

void UI_HomeBattlePass::OpenAtPlayersLevel() {
    const auto& scroller = Reward_ItemList->scroller;
    if (!scroller) return;
    // The rows that stand whole in view at the top need no scroll; a lower one comes to the top.
    const int row = OpeningRow();
    // With a view of exactly four rows, row 3 ends at the view's edge and stays put, while row 4
    // makes the list jump.
    if (static_cast<float>(row + 1) * kRowSize <= ViewLength()) return;
    scroller->JumpToDataIndex(row, {.useSpacing = false});
    PlaceTip();
}

float UI_HomeBattlePass::ViewLength() const {
    const auto& scroller = Reward_ItemList->scroller;
    return scroller ? scroller->RoomForRows() : kFourRows;
}

void UI_HomeBattlePass::Update() {
    // The exchange clears the flag as it reads it, so the opening jump happens once and does not
    // fight the player's own scrolling.
    if (std::exchange(mOpeningDue_, false)) OpenAtPlayersLevel();
    if (Time::FrameCount() % kTimeFrames == 0) RefreshTime();
}

void UI_HomeBattlePass::RefreshTime() {
    homeland_look::ShowSeasonTimeLeft(Handle<Text>(Text_Event_Time), Text_Event_TimeStr_, mHLBattlePassConfig_.get());
}

void UI_HomeBattlePass::RefreshClaimAll() {
    const bool claimable = Pass().IsHomeLandRewardCanClaim();
    Btn_ClaimAll.SetActive(claimable);
    Btn_ClaimAll_Dis.SetActive(!claimable);
}

void UI_HomeBattlePass::RefreshToken() {
    const bool owned = Pass().mHL_IsPaySpecial_;
    Text_TMP_Holder.SetActive(owned);
    Btn_BuyToken.SetActive(!owned);
    if (owned) return;
    // The price is looked up only while the token is unowned; if no charge point is found, the
    // text stays as it was.
    if (const auto point = Running<ChargePoints>().GetChargeInfoByPayId(Pass().mHL_PaySerial_)) {
        Text_TMP_MedalPrice->SetText(point->price_real);
    }
}

void UI_HomeBattlePass::BuyToken() {
    Btn_BuyToken->SetInteractable(false);
    UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_Home_BuyToken");
    Btn_BuyToken->SetInteractable(true);
}

// Rebuilds the featured levels and, in step with them, their special rewards. The list is a
// reference into HomelandPass, so levels removed here are gone there too and do not return on the
// next rebuild.
void UI_HomeBattlePass::BuildShowList() {
    HomelandPass& pass = Pass();
    std::vector<int>& list = pass.mHL_BP_ShowTips;
    mShowDataList_.clear();
    for (const int level : list) {
        // A level's special reward is the second of its pair: level 4 is entry 9. A level beyond
        // the list still gets a null entry, so that both lists keep the same positions.
        const size_t index = 2 * static_cast<size_t>(level) + 1;
        mShowDataList_.push_back(index < pass.mHL_RewardList_.size() ? pass.mHL_RewardList_[index] : nullptr);
    }
    // Going backwards means an erase shifts only entries that have already been checked.
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
        if (!pass.mHL_BP_SpecialGettedRewards_.contains(list[static_cast<size_t>(i)])) continue;
        list.erase(list.begin() + i);
        mShowDataList_.erase(mShowDataList_.begin() + i);
    }
    mShowList_ = list;
    if (mShowList_.empty()) {
        EventPass_Tips.SetActive(false);
        mFollowing_ = false;
    }
}

void UI_HomeBattlePass::SetUpTip() {
    mStr_ = ItemLook::FormatOf(Text_Tip_Level);
    mOriginSp_ = Tip_Back->GetSprite();
    // The height in layout units beyond a 16:9 screen. For 1080 x 2400 it is 2400 * 720 / 1080 -
    // 1280 = 320; at 16:9 it is 0, and a wider screen gives a negative value.
    mScreenOffset_ = Screen::kHeight * kLayoutWidth / Screen::kWidth - kBaseHeight;
    mIsLongScreen_ = mScreenOffset_ >= 1;
    mIsShowLessFiveItem_ = mScreenOffset_ <= kLessThanFiveRows;
    if (mShowList_.empty()) return;
    if (!mIsShowLessFiveItem_ && mShowList_.front() == kShownAtOnce) {
        // The level is taken out of the pass's own list as well, otherwise the next BuildShowList
        // would bring it back.
        Pass().mHL_BP_ShowTips.erase(Pass().mHL_BP_ShowTips.begin());
        mShowList_.erase(mShowList_.begin());
        mShowDataList_.erase(mShowDataList_.begin());
    }
    if (mShowList_.empty()) return void(EventPass_Tips.SetActive(false));
    if (const auto& scroller = Reward_ItemList->scroller) {
        mScrollRect_ = Handle<Node>(&scroller->GetNode());
        mFollowing_ = true;
        scroller->GetScrollView().OnValueChanged.Add(this, [this](Vec2) {
            // The handler stays attached when BuildShowList runs out of levels; the flag is what
            // stops it.
            if (mFollowing_) PlaceTip();
        });
    }
    PlaceTip();
}

bool UI_HomeBattlePass::TipShown() const {
    return EventPass_Tips->GetNode().IsActiveSelf();
}

// Chooses the tip for the current scroll position: the first featured level, in list order, whose
// limit has not been passed. When none qualifies, the tip stays as the loop left it.
void UI_HomeBattlePass::PlaceTip() {
    const auto& scroller = Reward_ItemList->scroller;
    if (!scroller || mShowList_.empty()) return;
    const float y = std::max(scroller->ScrollPosition(), 0.f);
    if (!mIsFirst_ && std::abs(y - mLastPosY_) < kTipSlack) return;
    mIsFirst_ = false;
    // At the very end of the list the tip is hidden. The range must be above zero, or a list too
    // short to scroll would count as being at its end while at the top.
    if (scroller->ScrollRange() > 0.f && y >= scroller->ScrollRange()) {
        EventPass_Tips.SetActive(false);
        mLastShowIndex_ = kPastTheEnd;
        return;
    }
    const bool down = y >= mLastPosY_;
    mLastPosY_ = y;
    std::optional<size_t> found;
    for (size_t i = 0; i < mShowList_.size(); ++i) {
        const int level = mShowList_[i];
        // Where the level's row would come into view from below: four rows above it on a screen of 16:9, the view's
        // own length when the list is shorter or longer than that.
        const float d = (static_cast<float>(level) - mOffset) * kRowSize - ViewLength();
        // Scrolling up uses a limit one row earlier, so the tip does not flicker at the boundary.
        // With rows of R, a view of 4R and an offset of zero, level 10 keeps its tip down to 6R,
        // and on the way back regains it at 5R.
        float limit = down ? d : d - kRowSize;
        if (d < kRowSize && mIsShowLessFiveItem_) limit = down ? kNearTopDown : kNearTopUp;
        if (y <= limit) {
            found = i;
            break;
        }
        // The advertised row is itself coming into view, so its tip goes; the loop carries on and
        // a later level may still take over.
        if (y < (static_cast<float>(level) - mOffset) * kRowSize && TipShown() && mLastShowIndex_ == level) {
            EventPass_Tips.SetActive(false);
            if (i + 1 == mShowList_.size()) ++mLastShowIndex_;
        }
    }
    if (!found) return;
    const int level = mShowList_[*found];
    if (level == mLastShowIndex_ && TipShown()) return;
    ShowTipFor(level, *found);
}

void UI_HomeBattlePass::ShowTipFor(int level, size_t position) {
    EventPass_Tips.SetActive(true);
    mLastShowIndex_ = level;
    // Levels count from zero inside and from one on screen.
    Text_Tip_Level->SetText(Format(mStr_, level + 1));
    const auto& reward = position < mShowDataList_.size() ? mShowDataList_[position] : nullptr;
    const homeland_look::Shown shown = reward ? homeland_look::FirstOf(*reward) : homeland_look::Shown{};
    int count = 1;
    if (shown.item) {
        count = shown.item->mCount_;
    } else if (shown.platform) {
        count = shown.platform->mCount_;
    } else if (shown.cannon) {
        count = shown.cannon->mCount_;
    }
    Text_Tip_Num->SetText(Counts::TileCountText(count));
    // The same widgets serve each reward in turn, so they return to the plain icon and the
    // original background before the new reward is applied.
    Tip_Platform.SetActive(false);
    Tip_SkillIcon->GetNode().SetActive(false);
    Tip_Icon->GetNode().SetActive(true);
    Tip_Back->SetSprite(mOriginSp_);
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    // Equipment is tried first because it is also an item; the cast gives null for other items and
    // for no item, and the next branches take those.
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(shown.item)) {
        catalogue.GetBackIconByType(piece->mQualityType_, ItemLook::Into(Tip_Back));
        const bool skill = piece->mGoodType_ == GoodType::eSkillEq;
        Tip_Icon->GetNode().SetActive(!skill);
        Tip_SkillIcon->GetNode().SetActive(skill);
        if (skill) {
            piece->GetSkillBack(ItemLook::Into(Tip_Back));
            Tip_SkillIcon->GetNode().SetLocalScale(Vec3(kSkillIconScale));
        }
        piece->GetIcon(ItemLook::Into(skill ? Tip_SkillIcon : Tip_Icon));
    } else if (shown.item) {
        shown.item->GetIcon(ItemLook::Into(Tip_Icon));
    } else if (shown.cannon) {
        // A cannon shows as its row does, by its icon over its quality.
        homeland_look::ShowCannon(Tip_Icon, Tip_Back, *shown.cannon);
    }
    // Stands apart from the chain above, since a platform replaces the icon with its own node;
    // with a count of zero the icon stays.
    if (shown.platform && shown.platform->mCount_ > 0) {
        Tip_Icon->GetNode().SetActive(false);
        Tip_Platform.SetActive(true);
        homeland_look::ShowPlatform(Handle<Node>(Tip_Platform), shown.platform);
    }
}

void UI_HomeBattlePass::OnTipClicked() {
    const auto& scroller = Reward_ItemList->scroller;
    if (!scroller) return;
    // A longer screen shows more of the list and so scrolls less: an offset of 320 lowers the
    // limit from 5600 to 5280.
    const float most = mIsLongScreen_ ? kMostScroll - static_cast<float>(mScreenOffset_) : kMostScroll;
    // The advertised row comes to the middle of the view.
    const float middle = static_cast<float>(mLastShowIndex_) * kRowSize - (ViewLength() - kRowSize) / 2.f;
    scroller->SetScrollPosition(std::min(std::max(middle, 0.f), most));
    PlaceTip();
}

void UI_HomeBattlePass::OnDisposed() {
    // The back key callback registered in Init captures this window, so it is removed before the
    // base class disposes of it.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_HomeBattlePass, UI_WindowBase);
