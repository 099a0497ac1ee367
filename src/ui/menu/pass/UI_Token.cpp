/*
 * Runs the season pass window with its level rows, and claims rewards one by one or all at once.
 * Rows and window share the SeasonPass: its kill count, its token flag and two masks with one bit
 * per level index. Init reads the level list, draws the header, makes the rows and then places the
 * scroll and the tip, each step using what the earlier ones set. A claim writes the masks, saves
 * them and then redraws; a row reaches the window through the "UI_Token_RefreshUI" event. While
 * the list scrolls, a tip names the next tagged paid reward still out of view.
 */
#include "ui/menu/pass/UI_Token.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/rewards/PassAward.h"
#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/pools/PoolManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/GameManager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/rewards/SeasonPass.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/BattlePasses.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/RewardSections.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/menu/pass/TokenParticle.h"
#include "ui/menu/pass/UI_TokenBuy_Popup.h"
#include "ui/menu/pass/UI_Token_Optional.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

// As many levels as an int mask has bits. UpdateTips also uses kLevels + 1 as a number that
// matches no level.
constexpr int kLevels = 32;
constexpr int kSeasonEndedText = 75;
constexpr int kKeyGoodRow = 7;
constexpr int kKeyEpicRow = 8;
constexpr int kVoucherRow = 97;
constexpr int kPopUpSortingOrder = 62;
constexpr std::string_view kReason = "battle_pass_task_reward";
constexpr std::string_view kLocalReason = "local_battlepass_reward";

SeasonPass& Pass() {
    return Running<SeasonPass>();
}

// Levels count from 0 here and must stay below 32. The cast lets index 31, the sign bit, be read
// like the others.
bool Bit(int mask, int level) {
    return (static_cast<uint32_t>(mask) >> level & 1u) != 0;
}

void SavePass() {
    RewardSections::SavePassInfo(CurrentArchive(), true);
}

std::shared_ptr<BaseItemData> ItemOf(const std::optional<Reward>& reward) {
    return reward ? Storage::CreateBaseItem(reward->table, reward->row, reward->count) : nullptr;
}

// A null item or one that is no equipment gives false, so callers need not check first.
bool IsSkill(const std::shared_ptr<BaseItemData>& item) {
    const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item);
    return piece && piece->mGoodType_ == GoodType::eSkillEq;
}

/// The analytics of goods that a claim brought: gold and gems with their own events, every plain item by its type.
void ReportGoods(const std::vector<std::shared_ptr<BaseItemData>>& goods, const std::string& livesReason) {
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    for (const auto& record : goods) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        // Equipment is passed over here; ShowGotItems reports the pieces of a booked claim.
        if (!item || item->mBaseItemType_ != BaseItemType::eItem) continue;
        if (item->mItemType_ == ItemType::eGold) {
            analytics::TrackOwnEvent("battlepass_coins", "value," + ToText(item->mCount_));
            events.GoodsChangeByTypeDoDot(item->mItemType_, kLocalReason, item->mCount_, false, false);
        } else if (item->mItemType_ == ItemType::eDiamond) {
            analytics::TrackOwnEvent("battlepass_gems", "value," + ToText(item->mCount_));
            events.GoodsChangeByTypeDoDot(item->mItemType_, kLocalReason, item->mCount_, false, false);
        } else if (item->mItemType_ == ItemType::eMoreLife) {
            // Extra lives alone carry the caller's reason, which tells a free, a paid and a
            // claim-all source apart.
            events.GoodsChangeByTypeDoDot(item->mItemType_, livesReason, item->mCount_, false, false);
        } else {
            events.GoodsChangeByTypeDoDot(item->mItemType_, kLocalReason, item->mCount_, false, false);
        }
    }
}

/// The got-items pop-up, which adds the goods to storage; its pieces are reported when the server booked the claim.
Handle<UI_GotItem> ShowGotItems(const std::vector<std::shared_ptr<BaseItemData>>& goods, bool booked) {
    const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>("UI_GotItem");
    if (!window) return {};
    window->InitWithData(goods, true, true);
    // The window is asked for its pieces only after InitWithData has given it the goods.
    if (booked && !window->GetEquipmentData().empty())
        Manager<AnalyticsEvents>().doEquipmentChangeDot(true, kReason, window->GetEquipmentData());
    return window;
}

}  // namespace

// A level row.

void Bg_Reward_ItemSAComponent::OnStart() {
    Reward_Free->OnClick.Add(this, [this] { TapFree(); });
    Reward_Token->OnClick.Add(this, [this] { TapToken(); });
    mTokenParticle = token_particle::Attach(*Reward_Token);
}

void Bg_Reward_ItemSAComponent::OnDestroy() {
    token_particle::Release(mTokenParticle);
}

// Fills one cell; a null item just hides it. Equipment also gets a background by its quality, and
// a skill in the paid cell swaps the plain icon for the skill's own background and icon.
void Bg_Reward_ItemSAComponent::FillCell(const std::shared_ptr<BaseItemData>& item, Button& cell,
                                         const Handle<Text>& count, const Handle<Image>& icon, bool paid) {
    cell.GetNode().SetActive(item != nullptr);
    if (!item) return;
    count->SetText(Counts::TileCountText(item->mCount_));
    const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item);
    if (piece) {
        if (const auto frame = cell.GetNode().GetComponent<Image>())
            Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityTypeIncludeSuit_(), ItemLook::Into(frame));
    }
    const auto plain = std::dynamic_pointer_cast<ItemData>(item);
    if (plain && (item->mDataIndex_ == kKeyGoodRow || item->mDataIndex_ == kKeyEpicRow)) {
        if (const auto skeleton = cell.GetNode().GetComponentInChildren<SkeletonGraphic>())
            skeleton->Play("animation2", true, 0);
    }
    // Only the paid cell has the skill views. Both sides are switched each time, so that the icon
    // and the skill picture never show together.
    if (paid) {
        const bool skill = IsSkill(item);
        SkillBg.SetActive(skill);
        icon->GetNode().SetActive(!skill);
        if (skill) {
            item->GetSkillBack(ItemLook::Into(SkillBg->GetComponent<Image>()));
            item->GetIcon(ItemLook::Into(SkillIcon));
            return;
        }
    }
    item->GetIcon(ItemLook::Into(icon));
}

// The items are made before RefreshState, which leaves out a track without one. With null data
// only the level number is set, and index 0 reads as level 1.
void Bg_Reward_ItemSAComponent::InitWithData(std::shared_ptr<PassAward> data, int index, bool active) {
    mData = std::move(data);
    mIndex = index;
    mActive = active;
    Text_TMP_Token_Level_Pre->SetText(ToText(index + 1));
    if (!mData) return;
    mNormalItemData = ItemOf(mData->mNormalAward_);
    mTokenItemData = ItemOf(mData->mTokenAward_);
    FillCell(mNormalItemData, *Reward_Free, Text_TMP_ItemNum_Free, Icon_Item_Free, false);
    FillCell(mTokenItemData, *Reward_Token, Text_TMP_ItemNum_Token, Icon_Item_Token, true);
    RefreshState();
}

void Bg_Reward_ItemSAComponent::RefreshState() {
    SeasonPass& pass = Pass();
    // AcKillCount is compared with the whole kill count, so it is a running total and not the
    // level's own share. If the list is missing or too short for this row, the flag given by
    // InitWithData stays.
    if (const auto list = pass.GetPassAwardList(); list && mIndex < std::ssize(*list))
        mActive = pass.mPassKillCount_ >= (*list)[static_cast<size_t>(mIndex)]->AcKillCount;
    const bool f = Bit(pass.mNormalPassBit_, mIndex);
    const bool p = Bit(pass.mTokenPassBit_, mIndex);
    const auto enable = [](Button& button, bool on) {
        button.SetInteractable(on);
        if (const auto pointer = button.GetNode().GetComponent<UI_EventExtend>()) pointer->SetEnabled(on);
    };
    if (mNormalItemData) {
        // The free button stays open before the level is reached, because TapFree then shows a
        // preview. Only a claimed reward shuts it.
        enable(*Reward_Free, !f);
        Img_Canlaim_Free.SetActive(!f && mActive);
        Img_GotRewoard_Free.SetActive(f);
        LockMask_Free.SetActive(!mActive);
    }
    if (mTokenItemData) {
        enable(*Reward_Token, !p);
        // The claim mark needs all three: reached, unclaimed and the token owned. The paid button
        // above asks only for unclaimed, since a tap may also lead to a preview or the offer.
        CanClaim_Token.SetActive(!p && mActive && pass.mHasPassToken_);
        GotRewoard_Token.SetActive(p);
        LockMask_Token.SetActive(!mActive || !pass.mHasPassToken_);
    }
    UI_Manager::Refresh("default", "RefreshBattlePass");
}

// Picks the window by the kind of item: equipment, then the self-select card, then any other plain
// item. An item that is neither equipment nor an ItemData opens nothing.
void Bg_Reward_ItemSAComponent::Preview(const std::shared_ptr<BaseItemData>& item) const {
    UI_Manager& windows = *UI_Manager::GetInstance();
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item)) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Equip_Popup>("UI_Equip_Popup")) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(piece, EquipGoodPos::eNone);
        }
        return;
    }
    const auto plain = std::dynamic_pointer_cast<ItemData>(item);
    if (!plain) return;
    if (plain->mItemType_ == ItemType::eSelfSelectCard) {
        if (const auto popup = windows.CreateAndAddWindowByName<UI_Token_Optional>(UI_Token_Optional::NAME))
            popup->InitWithData(ItemType::eSelfSelectCard, true);
        return;
    }
    if (const auto popup = windows.CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(plain, true);
}

// A level not yet reached is previewed, a claimed one ignores the tap, and the rest ask the
// server. Nothing is marked until the answer comes.
void Bg_Reward_ItemSAComponent::TapFree() {
    if (!mNormalItemData) return;
    if (!mActive) return Preview(mNormalItemData);
    if (Bit(Pass().mNormalPassBit_, mIndex)) return;
    PlaneTcpOp::GetBattlePassFreeReward(
        mIndex, [self = Handle<Bg_Reward_ItemSAComponent>(this)](const PlaneTcp::MaybeItems& items, int bits) {
            // Missing items go on as null, so OnClaimed deals with a failed claim in one place.
            if (self) return self->OnClaimed(false, items ? &*items : nullptr, bits);
            // The window has gone: the claim is booked all the same.
            if (!items || items->empty()) return;
            Pass().mNormalPassBit_ = bits;
            SavePass();
            // The goods are captured by value, since the reply they are read from need not live
            // until they are shown.
            Manager<SessionServices>().ShowRewardsAfterLesson([goods = *items] { ShowGotItems(goods, true); });
        });
}

// The token is checked before the level: without it a tap leads to the offer, or to the preview
// for the voucher card, even on a level already reached. With it the tap works as on the free
// side.
void Bg_Reward_ItemSAComponent::TapToken() {
    if (!mTokenItemData) return;
    SeasonPass& pass = Pass();
    if (!pass.mHasPassToken_) {
        const auto plain = std::dynamic_pointer_cast<ItemData>(mTokenItemData);
        // Row and type must both match, as the row number alone does not tell which kind of item
        // it is.
        if (plain && plain->mDataIndex_ == kVoucherRow && plain->mItemType_ == ItemType::eSelfSelectCard)
            return Preview(mTokenItemData);
        return OpenTokenBuy();
    }
    if (!mActive) return Preview(mTokenItemData);
    if (Bit(pass.mTokenPassBit_, mIndex)) return;
    PlaneTcpOp::GetBattlePassTokenReward(
        mIndex, [self = Handle<Bg_Reward_ItemSAComponent>(this)](const PlaneTcp::MaybeItems& items, int bits) {
            if (self) return self->OnClaimed(true, items ? &*items : nullptr, bits);
            if (!items || items->empty()) return;
            // Only the paid mask is written here; the reply's bits are the whole mask of that
            // track, not just this level's bit.
            Pass().mTokenPassBit_ = bits;
            SavePass();
            Manager<SessionServices>().ShowRewardsAfterLesson([goods = *items] { ShowGotItems(goods, true); });
        });
}

void Bg_Reward_ItemSAComponent::OpenTokenBuy() const {
    const SeasonPass& pass = Pass();
    const auto list = const_cast<SeasonPass&>(pass).GetPassAwardList();
    // Levels without a free reward are counted apart, so they do not look unclaimed. With 32
    // levels, 2 of them without one, the sum is 32 once 30 are claimed and 31 while one is still
    // open.
    int claimed = 0;
    int withoutFree = 0;
    const int levels = list ? static_cast<int>(list->size()) : 0;
    for (int level = 0; level < levels; ++level) {
        if (!(*list)[static_cast<size_t>(level)]->mNormalAward_)
            ++withoutFree;
        else if (Bit(pass.mNormalPassBit_, level))
            ++claimed;
    }
    if (const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_TokenBuy_Popup>(UI_TokenBuy_Popup::NAME))
        popup->SetLastTag(claimed != 2 && claimed + withoutFree >= levels);
}

void Bg_Reward_ItemSAComponent::OnClaimed(bool paid, const std::vector<std::shared_ptr<BaseItemData>>* items,
                                          int bits) {
    // No items means the claim failed. The mask is left as it was, so the reward can be claimed
    // again.
    if (!items || items->empty()) {
        Running<Tips>().ShowTips(Tips::kSilentTip);
        return;
    }
    SeasonPass& pass = Pass();
    (paid ? pass.mTokenPassBit_ : pass.mNormalPassBit_) = bits;
    // The mask is saved before the pop-up adds the goods to storage, and the row is redrawn from
    // the new mask.
    SavePass();
    RefreshState();
    // The row holds no link to its window; this event makes the window renew its claim button and
    // drop the claimed level from the tip.
    UI_Manager::Refresh("UI_Token_RefreshUI");
    const Handle<UI_GotItem> window = ShowGotItems(*items, true);
    // Only a free claim leads on to the token offer, since a paid one needs the token already.
    if (!paid && window) Manager<Payments>().CheckShowTokenBuy(Handle<Node>(&window->GetNode()));
    // The reason ends in the index counted from 0, so level 5 is reported with 4.
    ReportGoods(*items, Format(paid ? "getmorelife_battlepass_token_{0}" : "getmorelife_battlepass_free_{0}", mIndex));
}

REGISTER_CLASS(Bg_Reward_ItemSAComponent, Component);

// The window.

void UI_Token::Init() {
    mScrollRect_ = Reward_ItemList ? Handle<Node>(&Reward_ItemList->Content().GetNode()) : Handle<Node>();
    // The formats must be read before ShowHeader writes finished text over them.
    mRemainingText = ItemLook::FormatOf(Text_Event_Time);
    mEventNameText = ItemLook::FormatOf(Text_Event_Name);
    UI_Manager::GetInstance()->ResetWindowsSortingOder(kPopUpSortingOrder);

    SeasonPass& pass = Pass();
    mBattlePassConfig_ = pass.mBattlePassConfig;
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(ChargeType::eBattlePassNew);
    if (const auto list = pass.GetPassAwardList()) passDataList = *list;

    Btn_Back->OnClick.Add(this, [this] { Back(); });
    // The device's back key closes the window like the button does. OnDisposed takes the
    // registration away again.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { Back(); });
    Btn_ClaimAll->OnClick.Add(this, [this] { ClaimAll(); });
    Btn_BuyToken->OnClick.Add(this, [this] { Buy(); });
    Listen("PaymentResultWithPayload", &UI_Token::OnPaymentResult);
    // The row that sent this has redrawn itself, so just the window's own parts follow.
    Listen("UI_Token_RefreshUI", [this] {
        RefreshUI();
        CheckToDoDot();
        RefreshShowData();
    });

    // This comes before the header and the rows, as both read the kill count. If level 1 needs 10
    // kills and the count is 0, it is raised to 10 and saved.
    if (!*SessionFlags::IsUseTcp && !passDataList.empty() && pass.mPassKillCount_ < passDataList.front()->mKillCount_) {
        // Level 1 is always reached.
        pass.mPassKillCount_ = passDataList.front()->mKillCount_;
        SavePass();
    }
    // The header goes first: through RefreshUI it sets mAutoScrollIndex, which the scroll below
    // uses.
    ShowHeader();
    CreateRows();
    // The rows are laid out at once, so that the scroll and the tip see the list's full height.
    if (mScrollRect_) Layouts::RebuildNow(*mScrollRect_);
    // Index 0 to 2 leaves the list at its top; index 5 scrolls it down by five row heights.
    if (mAutoScrollIndex >= 3) SetContentY(static_cast<float>(mAutoScrollIndex) * kRowHeight);
    // The tip comes last because its first state depends on where the list now stands.
    SetUpTips();
}

void UI_Token::ShowHeader() {
    const SeasonPass& pass = Pass();
    // With the server the season number comes from its config; otherwise, or when there is no
    // config, the saved number is used.
    const int season =
        *SessionFlags::IsUseTcp && mBattlePassConfig_ ? mBattlePassConfig_->battlepassseason() : pass.mPassSeasonInt_;
    Text_Event_Name->SetText(Format(mEventNameText, season));
    std::string remaining;
    if (mBattlePassConfig_) Manager<Calendar>().GetRemainingTimeStr(mBattlePassConfig_->expiretime(), remaining);
    Text_Event_Time->SetText(Format(mRemainingText, remaining));

    // mKillCount_ is each level's own share, so the shares of finished levels add up in before.
    // With shares of 10, 20 and 30 and a count of 25, the walk stops at index 1: the level reads
    // 1, 10 + 20 - 25 = 5 kills are left and the bar stands at 15 / 20 = 0.75.
    int before = 0;
    bool passedAll = true;
    for (size_t i = 0; i < passDataList.size(); ++i) {
        const int kills = passDataList[i]->mKillCount_;
        if (pass.mPassKillCount_ - before < kills) {
            Text_TMP_Level->SetText(ToText(static_cast<int>(i)));
            Text_TMP_KillTips->GetNode().SetActive(true);
            ItemLook::ShowCount(Text_TMP_KillTips, before + kills - pass.mPassKillCount_);
            Token_Level_FillArea->SetFraction(kills > 0 ? static_cast<float>(pass.mPassKillCount_ - before) / kills
                                                        : 1.f);
            passedAll = false;
            break;
        }
        before += kills;
    }
    // With each level passed there is no next goal, so the kill text is hidden and the bar is
    // full.
    if (passedAll) {
        Text_TMP_Level->SetText(ToText(kLevels));
        Text_TMP_KillTips->GetNode().SetActive(false);
        Token_Level_FillArea->SetFraction(1.f);
    }
    Text_TMP_MedalPrice->SetText(mChargeInfo ? mChargeInfo->price_real : std::string());
    RefreshUI();
}

// Looks for the first level with something to claim and sets the claim and buy buttons by it. Rows
// are not touched; RefreshItemState does that.
void UI_Token::RefreshUI() {
    const SeasonPass& pass = Pass();
    int claimable = -1;
    for (size_t i = 0; i < passDataList.size() && claimable < 0; ++i) {
        const PassAward& level = *passDataList[i];
        // The needed totals rise from level to level, so nothing after the first unreached one can
        // be claimed.
        if (pass.mPassKillCount_ < level.AcKillCount) break;
        const int k = static_cast<int>(i);
        // A paid reward counts only with the token; without it the level can still count through
        // its free one.
        const bool paid = pass.mHasPassToken_ && level.mTokenAward_ && !Bit(pass.mTokenPassBit_, k);
        const bool free = level.mNormalAward_ && !Bit(pass.mNormalPassBit_, k);
        if (paid || free) claimable = k;
    }
    // Kept from the first hit on, so that later refreshes do not change the target.
    if (claimable >= 0 && mAutoScrollIndex < 0) mAutoScrollIndex = claimable;
    Btn_ClaimAll->GetNode().SetActive(claimable >= 0);
    Btn_ClaimAll_Dis.SetActive(claimable < 0);
    Btn_BuyToken->GetNode().SetActive(!pass.mHasPassToken_);
    Text_TMP_Holder.SetActive(pass.mHasPassToken_);
    // Showing and hiding the buttons changes the group's content, so it is laid out again at once.
    Layouts::RebuildNow(*BtnGroup);
}

void UI_Token::RefreshItemState() {
    for (const auto& row : passItemList)
        if (row) row->RefreshState();
}

void UI_Token::CreateRows() {
    const SeasonPass& pass = Pass();
    const Handle<Node> parent = Bg_Reward_Item->Parent();
    for (size_t i = 0; i < passDataList.size(); ++i) {
        // The row already in the window serves the first level; the others are cloned from it
        // under the same parent.
        Handle<Node> node = Bg_Reward_Item;
        if (i > 0) node = Instantiate(*Bg_Reward_Item, parent);
        const auto row = node->GetComponent<Bg_Reward_ItemSAComponent>();
        const auto& level = passDataList[i];
        if (row) row->InitWithData(level, static_cast<int>(i), pass.mPassKillCount_ >= level->AcKillCount);
        // Added even when the component is missing, so that positions in passItemList stay equal
        // to level indices. That is why RefreshItemState tests each handle.
        passItemList.push_back(row);
        // Collects the tagged paid rewards not yet claimed, in rising order, for the tip.
        // mShowList_ holds level numbers from 1, so index 4 is stored as 5, and mShowDataList_
        // holds the item at the same position. Both grow only when the item could be made, and
        // they must stay the same length.
        if (level->mIsShowTag_ && level->mTokenAward_ && !Bit(pass.mTokenPassBit_, static_cast<int>(i))) {
            if (auto item = ItemOf(level->mTokenAward_)) {
                mShowList_.push_back(static_cast<int>(i) + 1);
                mShowDataList_.push_back(std::move(item));
            }
        }
    }
}

void UI_Token::SetContentY(float y) {
    if (!mScrollRect_) return;
    UiRect& content = UiRect::Of(*mScrollRect_);
    content.SetAnchoredPosition({content.AnchoredPosition().x, y});
}

void UI_Token::SetUpTips() {
    mStr_ = ItemLook::FormatOf(Text_TMP_Token_Lv);
    const UiRect& frame = UiRect::Of(GetNode());
    const int width = std::max(1, static_cast<int>(frame.Width()));
    // The extra height over 1280 once the frame is scaled to a width of 720. A 1080 by 2400 frame
    // gives 1600 - 1280 = 320, and 1080 by 1920 gives 0. The lower bound of 1 on the width avoids
    // a division by zero.
    mScreenOffset_ = static_cast<int>(frame.Height()) * 720 / width - 1280;
    mIsLongScreen_ = mScreenOffset_ >= 1;
    // An offset of 320 makes the screen long and this false; with 100 both are true, and with 0
    // only this one is.
    mIsShowLessFiveItem_ = mScreenOffset_ < 1 || mScreenOffset_ <= 139;
    // Kept so that DrawTipReward can put the plain background back after a piece of equipment.
    mOriginSp_ = Reward_Token_Tips->GetSprite();
    Token_Tips.SetActive(false);
    // Without tagged rewards the tip stays hidden and neither the scroll nor the tap is listened
    // to.
    if (mShowList_.empty()) return;
    if (!mIsShowLessFiveItem_ && mShowList_.front() == 5) {
        // Level 5 is on screen at opening.
        mShowList_.erase(mShowList_.begin());
        mShowDataList_.erase(mShowDataList_.begin());
    }
    UpdateTips();
    Reward_ItemList->OnValueChanged.Add(this, [this](Vec2) { UpdateTips(); });
    if (const auto button = Token_Tips->GetComponent<Button>()) {
        button->OnClick.Add(this, [this] {
            // A tap scrolls towards the tip's level, to 7.5 row heights for level 10, but not
            // beyond the end. A longer screen reaches the end sooner, so the offset is taken off
            // the limit.
            const float last = mScreenOffset_ >= 1 ? kLastScroll - static_cast<float>(mScreenOffset_) : kLastScroll;
            SetContentY(std::min((static_cast<float>(mLastShowIndex_) - 2.5f) * kRowHeight, last));
            UpdateTips();
        });
    }
}

void UI_Token::UpdateTips() {
    if (!mScrollRect_ || mShowList_.empty()) return;
    // Pulling the list beyond its top gives a negative position, which counts as 0.
    const float a = std::max(0.f, UiRect::Of(*mScrollRect_).AnchoredPosition().y);
    const float d = a - mLastPosY_;
    // Moves of less than 5 are ignored without storing the position, so slow scrolling adds up:
    // after two moves of 3 the difference is 6 and is handled. The first call always goes through.
    if (std::abs(d) < 5.f && !mIsFirst_) return;
    mIsFirst_ = false;
    // At the list's end nothing lies ahead. Storing 33 matches no level, so scrolling back up can
    // draw a tip anew.
    if (Reward_ItemList->NormalizedPosition().y <= 0.f) {
        Token_Tips.SetActive(false);
        mLastShowIndex_ = kLevels + 1;
        return;
    }
    mLastPosY_ = a;
    const float b = d >= 0.f ? 160.f : 10.f;
    for (size_t k = 0; k < mShowList_.size(); ++k) {
        const int n = mShowList_[k];
        // The scroll position up to which level n still counts as ahead. Were mOffset 0, level 10
        // would give 6 row heights; a long screen shows more rows at once, so its extra height is
        // taken off.
        float t = (static_cast<float>(n) - 4.f - mOffset) * kRowHeight;
        if (mIsLongScreen_) t -= static_cast<float>(mScreenOffset_);
        // Scrolling up, the limit lies one row earlier, so the tip does not flicker when the list
        // moves to and fro around it.
        float e = d >= 0.f ? t : t - kRowHeight;
        // For levels near the top the limit would be tiny or negative, so a fixed one by direction
        // takes its place.
        if (t < kRowHeight && mIsShowLessFiveItem_) e = b;
        // The levels are in rising order, so the first one to pass this test is the nearest still
        // ahead.
        if (a <= e) {
            if (n == mLastShowIndex_) return;
            mLastShowIndex_ = n;
            Token_Tips.SetActive(true);
            Text_TMP_Token_Lv->SetText(Format(mStr_, n));
            Text_TMP_ItemNum_Token_Tips->SetText(Counts::TileCountText(mShowDataList_[k]->mCount_));
            DrawTipReward(mShowDataList_[k]);
            return;
        }
        // The tip's level has come into view, so the tip is hidden and the loop goes on to the
        // next tagged level, which may show at once. After the last one the stored number moves
        // on, for example from 30 to 31, so that scrolling back draws the tip again.
        if (a < (static_cast<float>(n) - mOffset) * kRowHeight && Token_Tips->IsActive() && n == mLastShowIndex_) {
            Token_Tips.SetActive(false);
            if (k + 1 == mShowList_.size()) ++mLastShowIndex_;
        }
    }
}

// One tip serves level after level, so each part is set both ways: a plain item puts the first
// background back, and the icon and skill views are switched as a pair.
void UI_Token::DrawTipReward(const std::shared_ptr<BaseItemData>& item) {
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(item))
        Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityTypeIncludeSuit_(),
                                                        ItemLook::Into(Reward_Token_Tips));
    else
        Reward_Token_Tips->SetSprite(mOriginSp_);
    const bool skill = IsSkill(item);
    Icon_Item_Token_Tips->GetNode().SetActive(!skill);
    SkillBg_Reward_Token.SetActive(skill);
    if (skill) {
        item->GetSkillBack(ItemLook::Into(SkillBg_Reward_Token->GetComponent<Image>()));
        item->GetIcon(ItemLook::Into(SkillIcon));
    } else {
        item->GetIcon(ItemLook::Into(Icon_Item_Token_Tips));
    }
}

void UI_Token::RefreshShowData() {
    const SeasonPass& pass = Pass();
    // Runs from the back, so that erasing does not shift entries still to be checked. Both lists
    // lose the same position and stay paired.
    for (size_t k = mShowList_.size(); k-- > 0;) {
        // The list holds level numbers from 1 and the mask counts from 0.
        if (!Bit(pass.mTokenPassBit_, mShowList_[k] - 1)) continue;
        mShowList_.erase(mShowList_.begin() + static_cast<std::ptrdiff_t>(k));
        mShowDataList_.erase(mShowDataList_.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (!mShowList_.empty()) return;
    Token_Tips.SetActive(false);
    // Clear drops every listener of the list's scroll event, not just the tip's.
    if (Reward_ItemList) Reward_ItemList->OnValueChanged.Clear();
}

// Reports that the whole pass is claimed, with the days left. The first reward still open on
// either track ends it without a report, which also covers levels not yet reached.
void UI_Token::CheckToDoDot() {
    const SeasonPass& pass = Pass();
    if (!pass.mHasPassToken_ || !mBattlePassConfig_) return;
    for (size_t i = 0; i < passDataList.size(); ++i) {
        const int k = static_cast<int>(i);
        if (passDataList[i]->mNormalAward_ && !Bit(pass.mNormalPassBit_, k)) return;
        if (passDataList[i]->mTokenAward_ && !Bit(pass.mTokenPassBit_, k)) return;
    }
    int days = 0;
    Manager<Calendar>().GetRemainingDays(mBattlePassConfig_->expiretime(), days);
    // The count includes the current day: 0 whole days left is reported as 1.
    analytics::TrackEvent("battlepass_unlockalltime", "value," + ToText(days + 1));
}

void UI_Token::ClaimAll() {
    if (!*SessionFlags::IsUseTcp) return ClaimAllLocally();
    PlaneTcpOp::GetAllBattlePassReward(
        [self = Handle<UI_Token>(this)](const PlaneTcp::MaybeItems& items, int freeBits, int paidBits) {
            // An empty answer changes neither mask, so the claim can be tried again.
            if (!items || items->empty()) {
                Running<Tips>().ShowTips(Tips::kSilentTip);
                return;
            }
            SeasonPass& pass = Pass();
            // The reply holds both whole masks, so they replace the ones kept here instead of
            // being merged.
            pass.mTokenPassBit_ = paidBits;
            pass.mNormalPassBit_ = freeBits;
            SavePass();
            // Only the redraw needs the window; the masks are saved and the goods shown even if it
            // was closed meanwhile.
            if (self) {
                self->RefreshUI();
                self->RefreshItemState();
                self->RefreshShowData();
            }
            ShowGotItems(*items, true);
            ReportGoods(*items, "getmorelife_battlepass_onekey");
        });
}

void UI_Token::ClaimAllLocally() {
    const SeasonPass& pass = Pass();
    std::vector<std::shared_ptr<BaseItemData>> goods;
    // The new bits are gathered apart from the pass and written together below. If the first two
    // levels give free rewards and the token is not owned, free becomes 3 and paid stays 0.
    uint32_t paid = 0;
    uint32_t free = 0;
    for (size_t i = 0; i < passDataList.size(); ++i) {
        const PassAward& level = *passDataList[i];
        if (pass.mPassKillCount_ < level.AcKillCount) break;
        const int k = static_cast<int>(i);
        // The bit is set only along with an item, so a level without a reward on this track is not
        // marked as claimed.
        if (pass.mHasPassToken_ && !Bit(pass.mTokenPassBit_, k))
            if (auto item = ItemOf(level.mTokenAward_)) {
                goods.push_back(std::move(item));
                paid |= 1u << k;
            }
        if (!Bit(pass.mNormalPassBit_, k))
            if (auto item = ItemOf(level.mNormalAward_)) {
                goods.push_back(std::move(item));
                free |= 1u << k;
            }
    }
    // With nothing to claim there is no save and no empty pop-up.
    if (goods.empty()) return;
    SeasonPass& running = Pass();
    // Or-ing keeps the earlier claims: a mask of 1 with new bits 2 gives 3.
    running.mTokenPassBit_ = static_cast<int>(static_cast<uint32_t>(running.mTokenPassBit_) | paid);
    running.mNormalPassBit_ = static_cast<int>(static_cast<uint32_t>(running.mNormalPassBit_) | free);
    // Saved before ShowGotItems adds the goods to storage. The redraws and the report below read
    // the masks, so they too must follow the write.
    SavePass();
    RefreshUI();
    RefreshItemState();
    CheckToDoDot();
    RefreshShowData();
    ShowGotItems(goods, false);
    ReportGoods(goods, std::string(kLocalReason));
}

// Does nothing when the token is owned or the charge is unknown. The outcome arrives later in
// OnPaymentResult.
void UI_Token::Buy() {
    if (Pass().mHasPassToken_ || !mChargeInfo) return;
    Manager<Payments>().PayChargePoint(*mChargeInfo);
}

void UI_Token::OnPaymentResult(const std::string& text) {
    const auto payId = TryParse<int>(text);
    if (!payId) return;
    // The event serves other purchases too, so any charge but the pass is ignored, as is text that
    // is no number.
    if (Running<ChargePoints>().GetChargeInfoTypeFromPayId(*payId) != static_cast<int>(ChargeType::eBattlePassNew))
        return;
    // The token flag is only read here: it must be set before this event, or the buttons and rows
    // are drawn as still locked.
    RefreshUI();
    RefreshItemState();
    SavePass();
    UI_Manager::Refresh("ChestBox_CheckOnQueue");
}

void UI_Token::Update() {
    mTimeInterval += Time::Delta();
    // The clock is redrawn a little over once a second instead of in each frame.
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    if (!mBattlePassConfig_ || mIsExpired) return;
    const auto now = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
    if (now < mBattlePassConfig_->expiretime()) {
        std::string remaining;
        Manager<Calendar>().GetRemainingTimeStr(mBattlePassConfig_->expiretime(), remaining);
        Text_Event_Time->SetText(Format(mRemainingText, remaining));
        return;
    }
    // Set before the window opens, so that the following ticks do not open it again.
    mIsExpired = true;
    Text_Event_Time->SetText(Tips::GetShowText(kSeasonEndedText));
    // The handle guards against this window having been closed before the notice is answered.
    UI_Date_Update::ShowTimeExpiredWindow([self = Handle<UI_Token>(this)] {
        if (self) self->Back();
    });
}

// The one way out, shared by the button, the back key and the season's end.
void UI_Token::Back() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::Refresh("Page_Play_RefreshPassTips");
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, NAME, true);
}

void UI_Token::OnDisposed() {
    // The node is the key under which Init registered, so this runs before the base class disposes
    // of the window. The singleton may itself be gone by then.
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_Token::ClearUIComponents() {
    // Reaches the handle beneath a view and empties it, which drops the reference without touching
    // the node. A view released here must not be used afterwards.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Token_Level_FillArea);
    release(Text_TMP_Level);
    release(Text_TMP_KillTips);
    release(Text_Event_Name);
    release(Text_Event_Time);
    release(Token_Tips);
    release(Reward_Token_Tips);
    release(Icon_Item_Token_Tips);
    release(SkillBg_Reward_Token);
    release(SkillIcon);
    release(Text_TMP_ItemNum_Token_Tips);
    release(Text_TMP_Token_Lv);
    release(Btn_Back);
    release(BtnGroup);
    release(Btn_ClaimAll);
    release(Btn_ClaimAll_Dis);
    release(Btn_BuyToken);
    release(Text_TMP_MedalPrice);
    release(Text_TMP_Holder);
    release(Reward_ItemList);
    release(Bg_Reward_Item);
}

REGISTER_CLASS(UI_Token, UI_WindowBase);
