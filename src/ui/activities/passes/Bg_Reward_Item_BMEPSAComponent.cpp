/*
 * Draws one level's pair of rewards and lets the player claim them. SetData stores the shared list
 * and a position, Redraw picks two records from it, and DrawSide sets each side's look from the
 * claimable limit and the pass's claimed sets. Tap applies the same conditions: a closed side
 * opens an information popup, an open one is claimed on the spot or by a server request that ends
 * in OnClaimed. Claimed levels live in the pass manager, not in the row, so a claim must reach the
 * manager before a redraw can show it.
 */
#include "ui/activities/passes/Bg_Reward_Item_BMEPSAComponent.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/effects/CollectPopUps.h"
#include "game/modes/HitBallPass.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "ops/PlaneTcpOp.h"
#include "save/PlayerArchive.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// The quality whose background a plain reward wears, on the free and on the special side.
constexpr QualityType kFreeBack = static_cast<QualityType>(0);
// Used just for records that are not equipment; a piece takes its background from its own quality.
constexpr QualityType kSpecialBack = static_cast<QualityType>(5);
constexpr float kSkillIconScale = 0.5f;
constexpr float kSkillIconRise = 8.f;

// Chooses the popup by the record's real type: equipment gets the equipment window, and anything
// else fails the cast and gets the material window. The window pointer is tested before use, so a
// popup that could not be created is skipped.
void ShowInformation(const std::shared_ptr<BaseItemData>& record) {
    if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record)) {
        if (const auto popup = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>("UI_Equip_Popup")) {
            popup->mIsChatShow_ = true;
            popup->InitWithData(piece, EquipGoodPos::eNone);
        }
    } else if (const auto popup =
                   UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName)) {
        popup->InitWithData(record, true);
    }
}

}  // namespace

void Bg_Reward_Item_BMEPSAComponent::OnStart() {
    // From here on SetData redraws by itself; an earlier call just stores its values, and the
    // Redraw at the end of this method shows them.
    mStarted_ = true;
    // Both formats must be read before the first Redraw, because DrawSide uses them as templates
    // and writes the finished counts into the same labels.
    Text_TMP_ItemNum_FreeStr_ = ItemLook::FormatOf(Text_TMP_ItemNum_Free);
    Text_TMP_ItemNum_TokenStr_ = ItemLook::FormatOf(Text_TMP_ItemNum_Token);
    Reward_Free->OnClick.Add(this, [this] { Tap(false); });
    Reward_Token->OnClick.Add(this, [this] { Tap(true); });
    UI_Manager::Listen(this, "HB_RefreshAll_BattlePass", [this] { Redraw(); });
    Redraw();
}

// The start must be even for Level() to fit: 6 gives level 3, with the free reward at 6 and the
// special one at 7.
void Bg_Reward_Item_BMEPSAComponent::SetData(SharedList<BaseItemData> rewards, int start) {
    mDatas_ = std::move(rewards);
    mCurRewardIndex = start;
    if (mStarted_) Redraw();
}

void Bg_Reward_Item_BMEPSAComponent::Redraw() {
    // The position is -1 until SetData has run, so a row started without data draws nothing.
    if (mCurRewardIndex < 0) return;
    // A position outside the list yields null instead of reading past the end; DrawSide then hides
    // that side, as with a list that stops after a free reward.
    const auto at = [this](int index) {
        return index >= 0 && index < static_cast<int>(mDatas_.size()) ? mDatas_[static_cast<size_t>(index)] : nullptr;
    };
    mNormalReward_ = at(mCurRewardIndex);
    mSpecialReward_ = at(mCurRewardIndex + 1);
    // A level's reward is reached with the level after it: the pass starts at level 1 with none reached, and its first
    // threshold brings level 2. Numbered so, the row of the level shown at the top is the one last opened.
    Text_TMP_Token_Level_Pre->SetText(ToText(Level() + 2));
    DrawSide(false);
    DrawSide(true);
}

void Bg_Reward_Item_BMEPSAComponent::DrawSide(bool special) {
    const auto& record = special ? mSpecialReward_ : mNormalReward_;
    const auto& button = special ? Reward_Token : Reward_Free;
    // A missing record or a count of zero or less hides the whole side, and the rest of its views
    // are left as they were.
    if (!record || record->mCount_ <= 0) return button->GetNode().SetActive(false);
    button->GetNode().SetActive(true);
    const auto& icon = special ? Icon_Item_Token : Icon_Item_Free;
    const auto& skillBack = special ? SkillBg_Token : SkillBg_Free;
    record->GetIcon(ItemLook::Into(icon));
    const EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const auto back = ItemLook::Into(Handle<Image>(button->GetNode().GetComponent<Image>()));
    const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record);
    // The piece test comes first, since a record that is not equipment leaves the pointer null.
    const bool skill = piece && piece->mGoodType_ == GoodType::eSkillEq;
    skillBack->GetNode().SetActive(skill);
    // Scale and position are written for plain rewards too: SetData can give the row another
    // level, and a former skill icon would otherwise stay half size and raised.
    icon->GetNode().SetLocalScale(Vec3(skill ? kSkillIconScale : 1.f));
    if (const auto rect = icon->GetNode().GetComponent<UiRect>())
        rect->SetAnchoredPosition(Vec2(0.f, skill ? kSkillIconRise : 0.f));
    if (skill) record->GetSkillBack(ItemLook::Into(skillBack));
    catalogue.GetBackIconByType(piece ? piece->mQualityTypeIncludeSuit_() : (special ? kSpecialBack : kFreeBack), back);
    (special ? Text_TMP_ItemNum_Token : Text_TMP_ItemNum_Free)
        ->SetText(Format(special ? Text_TMP_ItemNum_TokenStr_ : Text_TMP_ItemNum_FreeStr_,
                         Counts::CountText(record->mCount_)));

    const HitBallPass& pass = Manager<HitBallPass>();
    const int level = Level();
    // Levels count from 0 and the limit is inclusive. At its initial -1 even level 0 fails the
    // test, so every row is locked.
    const bool reached = level <= *sCurCanClaimbRewardIndex_;
    const bool open = reached && (!special || pass.mHB_HadPaySpecialReward_);
    const auto& claimed = special ? pass.mHB_BP_SpecialGettedRewardIndexex_ : pass.mHB_BP_NormalGettedRewardIndexex_;
    // One of the three marks below shows at a time. With limit 3 and the pass not bought, level 2
    // is open on the free side, showing claimed or claimable, while its special side shows the
    // lock.
    const bool got = claimed.contains(level);
    (special ? LockMask_Token : LockMask_Free).SetActive(!open);
    (special ? GotRewoard_Token : Img_GotRewoard_Free).SetActive(open && got);
    (special ? CanClaim_Token : Img_Canlaim_Free).SetActive(open && !got);
}

void Bg_Reward_Item_BMEPSAComponent::Tap(bool special) {
    if (mCurRewardIndex < 0) return;
    const auto& button = special ? Reward_Token : Reward_Free;
    const auto record = special ? mSpecialReward_ : mNormalReward_;
    if (!record) return;
    HitBallPass& pass = Manager<HitBallPass>();
    const int level = Level();
    auto& claimed = special ? pass.mHB_BP_SpecialGettedRewardIndexex_ : pass.mHB_BP_NormalGettedRewardIndexex_;
    // Not reached, already claimed, or special without the bought pass: in each case the tap
    // explains the reward instead of claiming it.
    const bool closed =
        level > *sCurCanClaimbRewardIndex_ || claimed.contains(level) || (special && !pass.mHB_HadPaySpecialReward_);
    if (closed) return ShowInformation(record);
    // Blocks a second tap while the claim is under way. The local path turns the button on again
    // below, the server path in OnClaimed.
    button->SetInteractable(false);
    // Without the server the claim is settled here. The level goes into the set before Redraw,
    // which reads that set to show the claimed mark.
    if (!*SessionFlags::IsUseTcp) {
        Manager<CollectPopUps>().ShowGotItemPop({record});
        claimed.insert(level);
        pass.SaveHitBallActivityData(CurrentArchive(), false);
        Redraw();
        UI_Manager::Refresh("HB_Refresh_ClaimAllState");
        button->SetInteractable(true);
        return;
    }
    // The request takes free levels first and special ones second, and one list is left empty: a
    // special claim of level 4 sends {} and {4}.
    const std::vector<int> levels{level};
    PlaneTcpOp::GetHitBallShop(
        [self = Handle<Bg_Reward_Item_BMEPSAComponent>(this), special, level](bool success, auto data,
                                                                              const auto& goods) {
            // The pass's record is the player's even when the row has gone.
            if (success) {
                // The popup may run after this callback has returned, so the goods, which arrive
                // by reference, are copied into a list that the lambda owns. The pass data is
                // applied only if ShowGotItemPop returns true.
                Manager<SessionServices>().ShowRewardsAfterLesson(
                    [data, shown = SharedList<BaseItemData>(goods.begin(), goods.end())] {
                        if (Manager<CollectPopUps>().ShowGotItemPop(shown))
                            Manager<HitBallPass>().CheckHitBallData(data.get());
                    });
            }
            // The handle is tested because the row may be destroyed before the reply comes.
            if (self) self->OnClaimed(special, level, success, SharedList<BaseItemData>(goods.begin(), goods.end()));
        },
        special ? std::vector<int>{} : levels, special ? levels : std::vector<int>{});
}

// The level comes as an argument because SetData may have moved the row to another one during the
// request; Redraw uses the row's present level, the analytics the claimed one. The button is
// enabled before the result is checked, so a failed claim can be tried again.
void Bg_Reward_Item_BMEPSAComponent::OnClaimed(bool special, int level, bool success,
                                               const SharedList<BaseItemData>& goods) {
    (special ? Reward_Token : Reward_Free)->SetInteractable(true);
    if (!success) return static_cast<void>(Running<Tips>().ShowTips(Tips::kSilentTip));
    Redraw();
    UI_Manager::Refresh("HB_Refresh_ClaimAllState");
    for (const auto& record : goods) {
        const auto item = std::dynamic_pointer_cast<ItemData>(record);
        if (!item || item->mItemType_ != ItemType::eMoreLife) continue;
        // The event name carries the level counted from 0: a free claim of level 2 reports
        // getmorelife_batter_normalRewar_2.
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(
            ItemType::eMoreLife,
            Format(special ? "getmorelife_batter_specialRewar_{0}" : "getmorelife_batter_normalRewar_{0}", level),
            item->mCount_, false, false);
    }
}

REGISTER_CLASS(Bg_Reward_Item_BMEPSAComponent, Component);
