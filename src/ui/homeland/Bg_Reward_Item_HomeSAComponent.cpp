/*
 * Draws one level of the pass as two sides and turns a tap on either into a claim or a window of
 * details. SetData stores the list and a position, Redraw picks the two records there, and
 * DrawSide draws each. The row keeps no claim state: drawing and tapping both work it out from
 * HomelandPass and sCurCanClaimbRewardIndex_. A claim's answer goes to HomelandPass first, then to
 * the row, which redraws from it.
 */
#include "ui/homeland/Bg_Reward_Item_HomeSAComponent.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/modes/homeland/HomelandPass.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/sync/EquipmentCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Homeland.pb.h"
#include "protocol/common/Items.pb.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/homeland/HomelandRewardLook.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr float kSkillIconScale = 0.5f;
constexpr float kSkillIconRise = 8.f;

/// A tap on what cannot be claimed shows what it is.
void ShowInformation(const RewardItems& reward) {
    const homeland_look::Shown shown = homeland_look::FirstOf(reward);
    UI_Manager& windows = *UI_Manager::GetInstance();
    // Equipment is tried first, since the next branch takes whatever item is left. A record with a
    // platform and no item opens no window.
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(shown.item)) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Equip_Popup>("UI_Equip_Popup")) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(piece, EquipGoodPos::eNone);
        }
    } else if (shown.item) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(std::dynamic_pointer_cast<ItemData>(shown.item), true);
    } else if (shown.cannon && !shown.platform) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_HomeCannonPop>(UI_HomeCannonPop::kName))
            popup->InitWithPop(shown.cannon);
    }
}

bool HasShown(const homeland_look::Shown& shown) {
    return (shown.item && shown.item->mCount_ > 0) || (shown.cannon && shown.cannon->mCount_ > 0) ||
           (shown.platform && shown.platform->mCount_ > 0);
}

}  // namespace

void Bg_Reward_Item_HomeSAComponent::OnCreate() {
    // The formats are fetched once, so that each draw fills in the format and not the text of the
    // draw before.
    Text_TMP_ItemNum_FreeStr_ = ItemLook::FormatOf(Text_TMP_ItemNum_Free);
    Text_TMP_ItemNum_TokenStr_ = ItemLook::FormatOf(Text_TMP_ItemNum_Token);
    mReward_FreeBack_ = Reward_Free->GetNode().GetComponent<Image>();
    mReward_TokenBack_ = Reward_Token->GetNode().GetComponent<Image>();
}

void Bg_Reward_Item_HomeSAComponent::OnStart() {
    // SetData may come before the start: it then only stores, and the Redraw below draws what it
    // stored.
    mStarted_ = true;
    Reward_Free->OnClick.Add(this, [this] { Tap(false); });
    Reward_Token->OnClick.Add(this, [this] { Tap(true); });
    UI_Manager::Listen(this, "HL_BP_RefreshAllBattlePass", [this] { Redraw(); });
    Redraw();
}

void Bg_Reward_Item_HomeSAComponent::SetData(SharedList<RewardItems> rewards, int start) {
    mDatas_ = std::move(rewards);
    mCurRewardIndex = start;
    if (mStarted_) Redraw();
}

void Bg_Reward_Item_HomeSAComponent::Redraw() {
    if (mCurRewardIndex < 0) return;
    const auto at = [this](int index) {
        // A position outside the list gives null, so a list that ends on a free reward leaves the
        // special side hidden.
        return index >= 0 && index < std::ssize(mDatas_) ? mDatas_[static_cast<size_t>(index)] : nullptr;
    };
    mNormalReward_ = at(mCurRewardIndex);
    mSpecialReward_ = at(mCurRewardIndex + 1);
    // Levels count from 0 and the label from 1: a start of 6 takes records 6 and 7, is level 3 and
    // reads 4.
    Text_TMP_Token_Level_Pre->SetText(ToText(Level() + 1));
    DrawSide(false);
    DrawSide(true);
}

void Bg_Reward_Item_HomeSAComponent::DrawSide(bool special) {
    const auto& reward = special ? mSpecialReward_ : mNormalReward_;
    const auto& button = special ? Reward_Token : Reward_Free;
    const homeland_look::Shown shown = reward ? homeland_look::FirstOf(*reward) : homeland_look::Shown{};
    if (!HasShown(shown)) return button->GetNode().SetActive(false);
    button->GetNode().SetActive(true);

    const auto& back = special ? Bg_Token : Bg_Free;
    const auto& holder = special ? HLPlatform_Token : HLPlatform_Free;
    const auto& skillBack = special ? SkillBg_Token : SkillBg_Free;
    const auto& icon = special ? Icon_Item_Token : Icon_Item_Free;
    const auto& count = special ? Text_TMP_ItemNum_Token : Text_TMP_ItemNum_Free;
    const auto& format = special ? Text_TMP_ItemNum_TokenStr_ : Text_TMP_ItemNum_FreeStr_;
    const Handle<Image> slotBack = special ? mReward_TokenBack_ : mReward_FreeBack_;
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const bool item = shown.item && shown.item->mCount_ > 0;
    // An item wins over a cannon, and a cannon over a platform. HasShown has passed, so when both
    // are false the platform is there with a count above zero.
    const bool cannon = !item && shown.cannon && shown.cannon->mCount_ > 0;
    const bool iconReward = item || cannon;
    back.SetActive(iconReward);
    holder.SetActive(!iconReward);
    icon->GetNode().SetActive(iconReward);
    count->GetNode().SetActive(iconReward);
    if (special) Canvas_5_Particle.SetActive(iconReward);
    const auto rect = icon->GetNode().GetComponent<UiRect>();
    if (item) {
        shown.item->GetIcon(ItemLook::Into(icon));
        const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(shown.item);
        const bool skill = piece && piece->mGoodType_ == GoodType::eSkillEq;
        skillBack->GetNode().SetActive(skill);
        // Scale and position are set for ordinary items too, or an icon that last showed a skill
        // would stay at half size and raised by 8.
        icon->GetNode().SetLocalScale(Vec3(skill ? kSkillIconScale : 1.f));
        if (rect) rect->SetAnchoredPosition(Vec2(0.f, skill ? kSkillIconRise : 0.f));
        if (skill) shown.item->GetSkillBack(ItemLook::Into(skillBack));
        // Only equipment brings its own quality; other items get orange on the special side and
        // white on the free one.
        const QualityType quality =
            piece ? piece->mQualityTypeIncludeSuit_() : (special ? QualityType::eOrange : QualityType::eWhite);
        if (slotBack) catalogue.GetBackIconByType(quality, ItemLook::Into(slotBack));
        count->SetText(Format(format, Counts::CountText(shown.item->mCount_)));
    } else if (cannon) {
        skillBack->GetNode().SetActive(false);
        icon->GetNode().SetLocalScale(Vec3(1.f));
        if (rect) rect->SetAnchoredPosition(Vec2(0.f));
        homeland_look::ShowCannon(icon, slotBack, *shown.cannon);
        count->SetText(Format(format, Counts::CountText(shown.cannon->mCount_)));
    } else {
        skillBack->GetNode().SetActive(false);
        homeland_look::ShowPlatform(Handle<Node>(special ? Platform_Token : Platform_Free), shown.platform);
    }

    const HomelandPass& pass = Manager<HomelandPass>();
    const int level = Level();
    // With a reached index of 3, levels 0 to 3 are open; the starting -1 opens none.
    const bool open = level <= *sCurCanClaimbRewardIndex_ && (!special || pass.mHL_IsPaySpecial_);
    const auto& claimed = special ? pass.mHL_BP_SpecialGettedRewards_ : pass.mHL_BP_NormalGettedRewards_;
    const bool got = claimed.contains(level);
    const auto& lock = special ? LockMask_Token : LockMask_Free;
    const auto& platformLock = special ? LockMask_Token_1 : LockMask_Free_1;
    const auto& tick = special ? GotRewoard_Token : Img_GotRewoard_Free;
    const auto& platformTick = special ? GotRewoard_Token_1 : GotRewoard_Free_1;
    // One of three states shows: locked when not open, ticked when open and claimed, claimable
    // when open and unclaimed. Lock and tick each have separate views for icons and platforms.
    lock.SetActive(!open && iconReward);
    platformLock.SetActive(!open && !iconReward);
    tick.SetActive(open && got && iconReward);
    platformTick.SetActive(open && got && !iconReward);
    (special ? CanClaim_Token : Img_Canlaim_Free).SetActive(open && !got);
}

// Works on the records the last Redraw picked, but tests the claim afresh, with the conditions
// DrawSide uses for the claimable mark.
void Bg_Reward_Item_HomeSAComponent::Tap(bool special) {
    if (mCurRewardIndex < 0) return;
    const auto reward = special ? mSpecialReward_ : mNormalReward_;
    if (!reward) return;
    const HomelandPass& pass = Manager<HomelandPass>();
    const int level = Level();
    const auto& claimed = special ? pass.mHL_BP_SpecialGettedRewards_ : pass.mHL_BP_NormalGettedRewards_;
    const bool claimable =
        level <= *sCurCanClaimbRewardIndex_ && !claimed.contains(level) && (!special || pass.mHL_IsPaySpecial_);
    if (!claimable) return ShowInformation(*reward);
    // Leaves before the button is switched off, since no request is sent whose answer would switch
    // it on again.
    if (!*SessionFlags::IsUseTcp) return;
    const auto& button = special ? Reward_Token : Reward_Free;
    // Stays off while the request is on its way, so that a second tap can't ask for the same level
    // again; OnClaimed turns it back on.
    button->SetInteractable(false);
    HomelandPass::Claim claim;
    (special ? claim.special : claim.normal).push_back(level);
    PlaneTcpOp::GetHomeLandBPReward(
        [self = Handle<Bg_Reward_Item_HomeSAComponent>(this), special, claim](bool success, const auto& data,
                                                                              const auto& granted) {
            // What the server granted is the player's even when the row has gone.
            Manager<HomelandPass>().OnHomeLandPassClaimed(claim, success ? granted.get() : nullptr, data.get());
            // Comes after the pass has taken in the answer, so that the redraw reads the pass as
            // the claim left it.
            if (self) self->OnClaimed(special);
        },
        claim.normal, claim.special);
}

// Runs on failure as well, or the button would stay off. The row may hold another level by now,
// and Redraw draws whichever it holds.
void Bg_Reward_Item_HomeSAComponent::OnClaimed(bool special) {
    (special ? Reward_Token : Reward_Free)->SetInteractable(true);
    Redraw();
}

REGISTER_CLASS(Bg_Reward_Item_HomeSAComponent, Component);
