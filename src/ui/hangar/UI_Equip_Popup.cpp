/*
 * Runs the window of one piece of equipment: its picture, texts and bonuses, and the buttons to
 * wear, take off, upgrade, recast or dismantle it. InitWithData must come before Init, which
 * without a piece binds only the ways to close. ShowVariableInfo works out the next level's price
 * and keeps it in members that UpgradeStep then spends, so it must run again after each level.
 * Upgrades take effect here at once and are gathered in UpgradeBatches; the other actions settle
 * that batch first and go on in its callback, where the window may be gone and is checked again.
 */
#include "ui/hangar/UI_Equip_Popup.h"

#include "game/session/Counts.h"
#include "ui/hangar/UI_Equip_Dismantle_Popup.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/forge/UI_Equip_Recast.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/SuitData.h"
#include "data/items/ItemData.h"
#include "data/skills/StageSkill.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "framework/localization/Localizer.h"
#include "framework/math/ColorExtension.h"
#include "framework/pools/PoolManager.h"
#include "framework/tutorial/UI_TutorData.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Window.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/flow/show/GameSounds.h"
#include "game/offers/BehaviourOffers.h"
#include "game/offers/ShortageOffers.h"
#include "game/offers/SupplyOffers.h"
#include "game/payments/ChargeType.h"
#include "game/session/Calendar.h"
#include "game/session/HangarRequests.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/PlaneSelection.h"
#include "game/session/SessionFlags.h"
#include "game/session/TutorialFlags.h"
#include "game/session/UnlockStages.h"
#include "game/state/PlayerProgress.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/equipment/WornEquipment.h"
#include "game/state/outlets/Analytics.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/state/outlets/RemoteValues.h"
#include "game/sync/AnalyticsCounters.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/PersonMerge.h"
#include "game/sync/Tips.h"
#include "game/sync/UpgradeBatches.h"
#include "ops/PlaneTcpOp.h"
#include "tables/EquipmentUpgrade.h"
#include "ui/shop/offers/RescueOffers.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/layout/VelkCanvasLayer.h"

namespace {

// The stages at which the left and the right skill slot count as open; the first also opens
// dismantling.
constexpr int kEquipSkillLeftStage = 4;
constexpr int kEquipSkillRightStage = 8;
/// Below it skill equipment cannot be worn at all; up to the right slot's stage it always goes left.
constexpr int kSkillEquipFirstStage = 3;
constexpr int kNotEnoughMaterialTip = 5;
constexpr int kUpgradeHintTip = 156;
constexpr int kLockedTip = 66;
// The base stat's three sentences, of which RefreshBaseInfo picks one.
constexpr int kHpTip = 0;
constexpr int kAttackTip = 1;
constexpr int kWingmanAttackTip = 3;
/// The stats' box at its tallest, as the window's template draws it; more lines than that scroll in it.
constexpr float kTallestStats = 340.f;
constexpr float kGrowSeconds = 0.2f;
constexpr float kStatDelay = 0.3f;
constexpr float kGrownScale = 1.2f;
constexpr std::string_view kGreyOpen = "<color=#8E8E8E>";
constexpr std::string_view kGreyClose = "</color>";
constexpr std::string_view kShortageOffer = "up_equipment_shortage_coins";
constexpr std::string_view kTutorialPointer = "Item_Tutorial";

std::string Grey(std::string_view text) {
    return std::string(kGreyOpen) + std::string(text) + std::string(kGreyClose);
}

// A kind without a material of its own falls back to the skill equipment's, so callers never look
// up eNone in the storage.
ItemType MaterialOf(GoodType kind) {
    const ItemType material = Workshop::UpgradeMaterialOf(kind);
    return material == ItemType::eNone ? ItemType::eMaterialSkillEq : material;
}

/// The gold and the material that raise a piece from its level to the next.
Workshop::UpgradeCost NextLevelCost(const BaseEquipmentData& piece) {
    // The tables' rows count from 0 and levels from 1: a piece at level 3 reads row 2, the price
    // of level 4. Ask only for a piece that can still rise.
    return {Cell(tables::EquipmentUpgrade::Gold, piece.mLv_ - 1),
            Cell(tables::EquipmentUpgrade::Material, piece.mLv_ - 1)};
}

bool IsFree(EquipGoodPos slot) {
    return !Running<WornEquipment>().GetEquipmentByPos(slot);
}

}  // namespace

void UI_Equip_Popup::InitWithData(std::shared_ptr<BaseEquipmentData> data, EquipGoodPos pos) {
    mData = std::move(data);
    mEquipedPos = pos;
    if (!mData) return;
    // The batch learns here which piece it is for; EqUpgrade later passes only the costs of a
    // level.
    Manager<UpgradeBatches>().InitEqUpgradeData(mData, pos);
    const BaseEquipmentData& piece = *mData;
    const bool skill = piece.mGoodType_ == GoodType::eSkillEq;
    ItemLook::EquipmentPicture picture;
    // Skill equipment is drawn into its own icon and background, and any other kind into
    // Icon_Equip; the widgets not used are switched off below.
    if (skill) {
        picture.skillIcon = SkillIcon;
        picture.skillBg = SkillBg;
    } else {
        picture.icon = Icon_Equip;
    }
    picture.back = Bg_Equip;
    picture.typeBack = Bg_Equip_Type;
    picture.type = Icon_EquipType;
    picture.suit = Bg_Suit_Type;
    picture.Draw(piece);
    Icon_Equip.SetActive(!skill);
    SkillIcon.SetActive(skill);
    SkillBg.SetActive(skill);

    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    if (Text_TMP_EquipName) Text_TMP_EquipName->SetText(piece.mName_());
    if (Text_TMP_Quality)
        Text_TMP_Quality->SetText(catalogue.GetQualityNameByType(piece.mQualityType_, piece.mNameKey_));
    // Suits count from 1, so an index below that means the piece belongs to none.
    const bool suit = piece.mSuitIndex_ >= 1;
    Bg_Suit_Type.SetActive(suit);
    for (const Handle<Text> label : {Handle<Text>(Text_TMP_EquipName), Handle<Text>(Text_TMP_Quality)}) {
        if (!label) continue;
        if (suit) {
            // A suit's name runs from gold to red, as its frame does.
            label->SetGradient(Color::FromBytes(255, 229, 154), Color::FromBytes(255, 77, 109));
            label->SetGradientEnabled(true);
        } else {
            // The gradient goes off along with the flat colour, so that a label filled earlier for
            // a suit does not keep it.
            label->SetGradientEnabled(false);
            label->SetColor(
                ColorExtension::GetNewColorWithIntValue(catalogue.GetQualityColorByType(piece.mQualityType_)));
        }
    }
    if (Text_TMP_Desc) {
        // A skill piece's description has a place for the name of its attached skill; without one
        // the text is shown as it stands.
        Text_TMP_Desc->SetText(skill && piece.mAtachSkill_ ? Format(piece.mDescription_(), piece.mAtachSkill_->mName_())
                                                           : piece.mDescription_());
    }
    if (Text_TMP_Level) {
        // The label's own text is the pattern, so it is read before the first fill overwrites it
        // and only while lvStr is empty. With a pattern of "{0}/{1}", level 3 of 20 would read
        // "3/20".
        if (lvStr.empty()) lvStr = ItemLook::FormatOf(*Text_TMP_Level);
        Text_TMP_Level->SetText(Format(lvStr, piece.mLv_, piece.mLvUpMaxLvVal_));
    }
    // Only the pattern is kept here; ShowVariableInfo writes the label once it knows the counts.
    if (Text_TMP_MaterialName && materialNumStr.empty()) materialNumStr = ItemLook::FormatOf(*Text_TMP_MaterialName);
}

void UI_Equip_Popup::Init() {
    TutorialFlags& tutorial = Manager<TutorialFlags>();
    // Done at the first opening only: the flag is set and saved, and sent to the server when it is
    // in use.
    if (!tutorial.mEquipItemTipsTag_) {
        tutorial.mEquipItemTipsTag_ = true;
        SaveSection(ArchiveSection::eOtherInfo);
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::UpdateTeachVars();
    }
    // The ways out are bound before the check for a piece, so that an empty window can still be
    // closed.
    if (Btn_Equip_Close) Btn_Equip_Close->OnClick.Add(this, [this] { CloseWindow(); });
    if (Panel) Panel->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { CloseWindow(); });
    if (!mData) {
        // Opened by name alone there is nothing to act on.
        BtnGroup.SetActive(false);
        MaterialGroup.SetActive(false);
        Text_TMP_Level.SetActive(false);
        return;
    }
    // A piece shown in the chat is only looked at, so no action is bound and nothing is listened
    // for.
    if (!mIsChatShow_) {
        if (Btn_Equip) Btn_Equip->OnClick.Add(this, [this] { OnEquipClick(); });
        if (Btn_Unequip) Btn_Unequip->OnClick.Add(this, [this] { OnUnequipClick(); });
        if (Btn_Recast) Btn_Recast->OnClick.Add(this, [this] { OnRecastClick(); });
        if (Btn_Dismantle) Btn_Dismantle->OnClick.Add(this, [this] { OnDismantleClick(); });
        // Either the press control or the plain button is bound, never both, so that one tap buys
        // one level.
        if (Btn_Equip_Upgrade_Press) {
            // The button's own state says whether the window's buttons are locked; the press does not ask it.
            Btn_Equip_Upgrade_Press->onClick.Add(this, [this] {
                if (Btn_Equip_Upgrade && Btn_Equip_Upgrade->IsInteractable()) UpgradeStep(false);
            });
            Btn_Equip_Upgrade_Press->onPress.Add(this, [this] { UpgradeStep(true); });
        } else if (Btn_Equip_Upgrade) {
            Btn_Equip_Upgrade->OnClick.Add(this, [this] { UpgradeStep(false); });
        }
        if (Material_Item) Material_Item->OnClick.Add(this, [this] { OnMaterialClick(); });
        Listen("UpdateEquipUI", [this] { ShowVariableInfo(); });
        Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaymentResult(payId); });
        // The server's record has replaced the bag: a piece that is no longer in it is nobody's to act on.
        Listen(PersonMerge::kHoldingsTaken, [this] {
            // Compares pointers, not contents: a piece that was built anew for the bag counts as
            // gone, because changes to the old object would reach nobody.
            const auto& bag = Running<EquipmentBag>().GetAllEquipmentList();
            if (mData && std::ranges::find(bag, mData) == bag.end()) CloseWindow();
        });
    }
    ShowExtraSkills();
    ShowSuitSkills();
    ShowVariableInfo();
    // Comes after the bonus lines have been made, since it ends by fitting the box to all of them.
    RefreshBaseInfo();
    if (mIsChatShow_) {
        MaterialGroup.SetActive(false);
        BtnGroup.SetActive(false);
        if (Btn_Dismantle) Btn_Dismantle->GetNode().SetActive(false);
        if (Btn_Recast) Btn_Recast->GetNode().SetActive(false);
    } else {
        CheckEquipBtn();
    }
    HangarRequests& requests = Manager<HangarRequests>();
    // A request names a kind of equipment by its number, 0 meaning none. It is cleared when a
    // matching piece opens, so the pointer on the equip button appears once.
    if (requests.mStageFailedEquipTutorGoodType_ != 0 &&
        static_cast<int>(mData->mGoodType_) == requests.mStageFailedEquipTutorGoodType_) {
        requests.mStageFailedEquipTutorGoodType_ = 0;
        requests.mNormalStageFailedEquipTutorStep_ = 0;
        UI_Manager::Refresh("EquipTutor_RemoveTutorTips");
        const Handle<Node> prototype = Manager<SceneRegistry>().GetProtoTypeObject(kTutorialPointer);
        if (prototype && Btn_Equip) {
            mEquipClickTip = PoolManager::GetInstance()->GetPoolObject(prototype);
            if (mEquipClickTip) {
                // A pooled object may keep the place and scale of its last use, so both are set
                // anew under the button.
                mEquipClickTip->SetParent(Handle(&Btn_Equip->GetNode()), Keep::eLocal);
                mEquipClickTip->SetLocalPosition({});
                mEquipClickTip->SetLocalScale(Vec3(1.f));
                if (const auto layer = mEquipClickTip->GetComponent<VelkCanvasLayer>()) layer->ResetSortingLayer();
            }
        }
    }
}

Handle<Text_TMP_StatsDescSAComponent> UI_Equip_Popup::StatLine(int index) {
    if (!Text_TMP_StatsDesc) return nullptr;
    while (static_cast<int>(mStatLines.size()) <= index) {
        if (mStatLines.empty()) {
            mStatLines.push_back(*Text_TMP_StatsDesc);
            continue;
        }
        const Handle<Node> copy = Instantiate(Text_TMP_StatsDesc->GetNode(), Text_TMP_StatsDesc->GetNode().Parent());
        mStatLines.push_back(copy->GetComponent<Text_TMP_StatsDescSAComponent>());
    }
    return mStatLines[index];
}

// Unlike StatLine, the template is kept out of use at place 0 and every index is moved up by one:
// SuitLine(0) on an empty list stores the template and one copy, and returns the copy. The copies
// may start hidden, so the caller switches them on.
Handle<Text_TMP_SuitDescSAComponent> UI_Equip_Popup::SuitLine(int index) {
    if (!Text_TMP_SuitDesc) return nullptr;
    while (static_cast<int>(mSuitLines.size()) <= index + 1) {
        if (mSuitLines.empty()) {
            mSuitLines.push_back(*Text_TMP_SuitDesc);
            continue;
        }
        const Handle<Node> copy = Instantiate(Text_TMP_SuitDesc->GetNode(), Text_TMP_SuitDesc->GetNode().Parent());
        mSuitLines.push_back(copy->GetComponent<Text_TMP_SuitDescSAComponent>());
    }
    return mSuitLines[index + 1];
}

void UI_Equip_Popup::ShowExtraSkills() {
    // Line 0 is the base stat; the bonuses follow it.
    int line = 1;
    for (const ExtraSkill& skill : mData->mExtraSkillList_) {
        const auto row = StatLine(line++);
        if (!row) break;
        row->GetNode().SetActive(true);
        if (row->mText) row->mText->SetText(skill.GetFormatDes());
        row->Icon_StatsLocked_Rare.SetActive(false);
        row->Icon_StatsLocked_Epic.SetActive(false);
        row->Icon_StatsLocked_Legendary.SetActive(false);
    }
    // Locked bonuses follow the open ones in the same run of lines, greyed. mLockIndex_ picks the
    // one icon to show: 1 rare, 2 epic, 3 legendary, and any other value none.
    for (const ExtraSkill& skill : mData->mLockedExtraSkillList_) {
        const auto row = StatLine(line++);
        if (!row) break;
        row->GetNode().SetActive(true);
        if (row->mText) row->mText->SetText(Grey(skill.GetFormatDes()));
        row->Icon_StatsLocked_Rare.SetActive(skill.mLockIndex_ == 1);
        row->Icon_StatsLocked_Epic.SetActive(skill.mLockIndex_ == 2);
        row->Icon_StatsLocked_Legendary.SetActive(skill.mLockIndex_ == 3);
    }
}

void UI_Equip_Popup::ShowSuitSkills() {
    // Lists the suit's bonuses and greys those that do not apply now, judged by the pieces worn
    // and the plane in use.
    const int index = mData->mSuitIndex_;
    Bg_Crossbar.SetActive(index >= 1);
    Bg_Equip_SuitStats.SetActive(index >= 1);
    if (index < 1) return;
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    const auto suit = FindOrEmpty(catalogue.GetSuitDataDic(), index);
    if (!suit) return;
    if (Text_TMP_SuitDesc) Text_TMP_SuitDesc->GetNode().SetActive(false);
    // Stays 0 for the player's own piece opened outside a slot, so a bonus that needs any worn
    // piece then reads as locked.
    int worn = 0;
    int plane = 0;
    // Another player's piece is measured by that player's worn suit and plane, not by one's own.
    if (mIsOtherPlayerEqTag_) {
        worn = catalogue.GetOtherPlayerEquipedSuitCount(index);
        plane = Running<WornEquipment>().otherPlayerPlaneIndex;
    } else if (mEquipedPos != EquipGoodPos::eNone) {
        worn = catalogue.GetEquipedSuitCount(index);
        plane = Manager<PlaneSelection>().mCurSelectedPlaneIndex_;
    }
    int line = 0;
    for (const ExtraSkill& skill : suit->mExtraSkillList) {
        const auto row = SuitLine(line++);
        if (!row) break;
        row->GetNode().SetActive(true);
        const std::string description = skill.GetFormatDes();
        // mLockIndex_ is the number of pieces needed here: with 2 worn, a bonus that needs 4 is
        // grey and shows the lock with a 4.
        if (worn < skill.mLockIndex_) {
            if (row->mText) row->mText->SetText(Grey(description));
            row->Icon_StatsLocked.SetActive(true);
            ItemLook::ShowCount(row->Text_Locked, skill.mLockIndex_);
        } else {
            row->Icon_StatsLocked.SetActive(false);
            // A negative plane index suits any plane. A bonus for plane 2 while plane 1 is in use
            // has enough pieces, so it is grey but carries no lock.
            const bool otherPlane = skill.mPlaneIndex_ >= 0 && skill.mPlaneIndex_ != plane;
            if (row->mText) row->mText->SetText(otherPlane ? Grey(description) : description);
        }
    }
}

// Refreshes everything that changes with the level, the gold or the material. It also sets the
// costs and mMaterialData, which UpgradeStep and OnMaterialClick use later without working them
// out again.
void UI_Equip_Popup::ShowVariableInfo() {
    if (!mData) return;
    const bool canRise = Workshop::IsCanUpgrade(mData);
    if (Btn_Equip_Upgrade) Btn_Equip_Upgrade->GetNode().SetActive(canRise);
    UpgradeMaterial.SetActive(canRise);
    Text_TMP_LevelMax.SetActive(!canRise);
    if (!canRise) {
        // At the highest level no material is shown, and the null makes OnMaterialClick do
        // nothing.
        mMaterialData = nullptr;
        return;
    }
    const auto cost = NextLevelCost(*mData);
    costGoldCount = cost.gold;
    costMaterialCount = cost.material;
    const int gold = Running<Wallet>().GoldCount();
    if (Text_TMP_CoinNum) {
        // The price turns red when the gold falls short; having exactly the price is enough.
        Text_TMP_CoinNum->SetText(gold < costGoldCount
                                      ? Format("<color=#FF0000>{0}</color>", Counts::CountText(costGoldCount))
                                      : Counts::CountText(costGoldCount));
    }
    const ItemType material = MaterialOf(mData->mGoodType_);
    mMaterialData = Running<Storage>().GetStorageItemByType(material);
    // A material missing from the storage counts as none held, which also selects the pattern for
    // a shortage.
    const int held = mMaterialData ? mMaterialData->mCount_ : 0;
    if (Icon_Item && mMaterialData) {
        ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*mMaterialData));
        mMaterialData->GetIcon(ItemLook::Into(*Icon_Item));
    }
    if (Text_TMP_MaterialName) {
        const std::string name = mMaterialData ? mMaterialData->mName_() : std::string();
        const std::string pattern = held < costMaterialCount ? ItemLook::ShortOfFormat(materialNumStr) : materialNumStr;
        Text_TMP_MaterialName->SetText(
            Format(pattern, name, Counts::CountText(held), Counts::CountText(costMaterialCount)));
    }
    const bool affordable = held >= costMaterialCount && gold >= costGoldCount;
    Mark_Hint_Upgrade.SetActive(affordable);
    // Short of either, the tap still says what is lacking and offers it.
    if (Btn_Equip_Upgrade) button_look::ShowCanAct(Btn_Equip_Upgrade->GetNode(), affordable);
}

void UI_Equip_Popup::RefreshBaseInfo() {
    const auto line = StatLine(0);
    if (!line || !line->mText) return;
    const BaseEquipmentData& piece = *mData;
    std::string text;
    // Wingmen are tested first, so they get their own attack sentence whatever their addition type
    // says.
    if (piece.mGoodType_ == GoodType::eWingman) {
        text = Format(Tips::GetShowText(kWingmanAttackTip), piece.GetAtkValue(0));
    } else if (piece.GetAdditionType() == BaseEquipmentData::AdditionType::eAtk) {
        text = Format(Tips::GetShowText(kAttackTip), piece.GetAtkValue(0));
    } else {
        text = Format(Tips::GetShowText(kHpTip), piece.GetHpValue(0));
    }
    // The next level's gain is added only where the player could buy it: not at the highest level,
    // and not in the chat's view.
    if (Workshop::IsCanUpgrade(mData) && !mIsChatShow_) text = Tips::WithNextLevelGain(text, piece.GetChangeValue());
    line->mText->SetText(Localizer::GetARText(text, *line->mText));
    line->Icon_StatsLocked_Rare.SetActive(false);
    line->Icon_StatsLocked_Epic.SetActive(false);
    line->Icon_StatsLocked_Legendary.SetActive(false);
    FitStatsBox();
}

// Sets the box to the height of its lines and changes the panel by the same amount. From 200,
// lines that need 260 add 60 to both; lines that need 500 stop at 340 and scroll.
void UI_Equip_Popup::FitStatsBox() {
    const Handle<Node> frame = GetNode().FindDescendant("Panel");
    const Handle<Node> stats = GetNode().FindDescendant("Stats");
    const Handle<Node> content = stats ? stats->Find("Content") : Handle<Node>();
    const auto frameRect = frame ? frame->GetComponent<UiRect>() : Handle<UiRect>();
    const auto statsRect = stats ? stats->GetComponent<UiRect>() : Handle<UiRect>();
    const auto column = content ? content->GetComponent<engine::LayoutGroup>() : Handle<engine::LayoutGroup>();
    if (!frameRect || !statsRect || !column) return;
    // The box ends under its last line, and the frame with it, so that the costs and buttons close up under it.
    const float wanted = std::min(kTallestStats, column->Measure(UiAxis::eAxisY).preferred);
    const float change = wanted - statsRect->Height();
    // Skips a list not laid out yet, and differences under one unit. LateUpdate calls this each
    // frame, so without that margin small rounding differences would keep resizing the window.
    if (wanted <= 0.f || std::abs(change) < 1.f) return;
    statsRect->SetSize(UiAxis::eAxisY, wanted);
    frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() + change);
}

void UI_Equip_Popup::LateUpdate() {
    // A line's wrapping is known once the list has been laid out at its width.
    FitStatsBox();
}

bool UI_Equip_Popup::IsTakenOnSkillSlot(EquipGoodPos slot) const {
    return !IsFree(slot);
}

// Decides which action buttons the piece gets. Init calls it once, so later changes to the piece
// do not bring a button back.
void UI_Equip_Popup::CheckEquipBtn() {
    const BaseEquipmentData& piece = *mData;
    const int stage = Running<PlayerProgress>().mAchieveStage_;
    const GoodType kind = piece.mGoodType_;
    if (piece.mEquiped_) {
        if (Btn_Equip) Btn_Equip->GetNode().SetActive(false);
        // A worn weapon cannot be taken off here, only replaced, so the plane is not left without
        // one.
        if (Btn_Unequip) Btn_Unequip->GetNode().SetActive(kind != GoodType::eWeapon);
    } else {
        const bool shown = !(kind == GoodType::eSkillEq && stage < kEquipSkillLeftStage);
        if (Btn_Equip) Btn_Equip->GetNode().SetActive(shown);
        // The mark on the equip button means that a fitting slot is empty, so the piece can be
        // worn without giving up another.
        bool free = false;
        switch (kind) {
            case GoodType::eWeapon:
                free = IsFree(EquipGoodPos::eWeapon);
                break;
            case GoodType::eAmor:
                free = IsFree(EquipGoodPos::eArmor);
                break;
            case GoodType::eMicrochip:
                free = IsFree(EquipGoodPos::eLeftMicrochip) || IsFree(EquipGoodPos::eRightMicrochip);
                break;
            case GoodType::eWingman:
                free = IsFree(EquipGoodPos::eLeftWingman) || IsFree(EquipGoodPos::eRightWingman);
                break;
            case GoodType::eSkillEq:
                // A slot counts only once its stage is reached: at stage 5 an empty right slot is
                // ignored, and the mark depends on the left one alone.
                free = (stage >= kEquipSkillLeftStage && IsFree(EquipGoodPos::eLeftSkill)) ||
                       (stage >= kEquipSkillRightStage && IsFree(EquipGoodPos::eRightSkill));
                break;
            default:
                break;
        }
        Mark_Equip.SetActive(free);
        if (Btn_Unequip) Btn_Unequip->GetNode().SetActive(false);
    }
    if (Btn_Dismantle) {
        // Before its stage the button stays visible under the disabled icon, so that a tap can
        // tell when dismantling opens. From then on it is shown or hidden by the piece itself.
        if (stage < kEquipSkillLeftStage) {
            Btn_Dismantle->GetNode().SetActive(true);
            Icon_Disable.SetActive(true);
        } else {
            Icon_Disable.SetActive(false);
            const bool wornWeapon = piece.mEquiped_ && kind == GoodType::eWeapon;
            Btn_Dismantle->GetNode().SetActive(piece.mDismantle_ && !wornWeapon);
        }
    }
    if (Btn_Recast) Btn_Recast->GetNode().SetActive(piece.mQualityType_ == QualityType::eRed);
}

bool UI_Equip_Popup::IsBeingDismantled() const {
    return UI_Equip_Dismantle_Popup::IsOnItsWay(mData);
}

void UI_Equip_Popup::OnEquipClick() {
    if (IsBeingDismantled()) return;
    // Goes back to the pool here, and the cleared handle keeps OnDisposed from storing it a second
    // time.
    if (mEquipClickTip) PoolManager::GetInstance()->StoreObject(mEquipClickTip);
    mEquipClickTip = {};
    const Handle<UI_Equip_Popup> self(this);
    // Levels bought here are settled before the piece is worn. If the answer is no, or the window
    // has gone meanwhile, nothing is put on.
    Manager<UpgradeBatches>().UpgradeEqREQ([self](bool stands) {
        if (self && stands) self->Equip();
    });
}

// Picks the slot and puts the piece in it, or hands it over for an exchange when both slots of a
// pair are taken. Called only from OnEquipClick's callback, so the state may have changed since
// the tap.
void UI_Equip_Popup::Equip() {
    WornEquipment& worn = Running<WornEquipment>();
    // A second tap while the window closes comes back here too: a piece is worn in one slot only. A piece whose
    // dismantle went meanwhile is not put on: the dismantle's answer would take it off again, and the server, which
    // has it first, may hold no copy left to wear.
    if (worn.GetEquipedPosByData(mData) != EquipGoodPos::eNone || IsBeingDismantled()) return;
    const int stage = Running<PlayerProgress>().mAchieveStage_;
    // The left slot comes first, then the right; eNone means that both are taken.
    const auto pairSlot = [](EquipGoodPos left, EquipGoodPos right) {
        return IsFree(left) ? left : IsFree(right) ? right : EquipGoodPos::eNone;
    };
    EquipGoodPos slot = EquipGoodPos::eNone;
    bool exchange = false;
    switch (mData->mGoodType_) {
        // The weapon and the armour have one slot each and go straight into it, taken or not, so
        // neither asks for an exchange.
        case GoodType::eWeapon:
            Manager<SupplyOffers>().mWeaponEquipedTime_ = Calendar::GetTimeStamp(false);
            Manager<SessionFlags>().mBlueWeaponUpdateMaxTag_ = 0;
            SaveSection(ArchiveSection::eSupply);
            slot = EquipGoodPos::eWeapon;
            break;
        case GoodType::eAmor:
            slot = EquipGoodPos::eArmor;
            break;
        case GoodType::eMicrochip:
            slot = pairSlot(EquipGoodPos::eLeftMicrochip, EquipGoodPos::eRightMicrochip);
            exchange = slot == EquipGoodPos::eNone;
            break;
        case GoodType::eWingman:
            slot = pairSlot(EquipGoodPos::eLeftWingman, EquipGoodPos::eRightWingman);
            exchange = slot == EquipGoodPos::eNone;
            break;
        default:
            if (stage < kSkillEquipFirstStage) break;
            // From stage 3 to 7 the piece goes to the left slot even if that is taken; from stage
            // 8 an empty slot is looked for, and with none left the player must choose.
            if (stage < kEquipSkillRightStage) {
                slot = EquipGoodPos::eLeftSkill;
            } else {
                slot = pairSlot(EquipGoodPos::eLeftSkill, EquipGoodPos::eRightSkill);
                exchange = slot == EquipGoodPos::eNone;
            }
            break;
    }
    if (exchange) {
        // The window cannot know which of the two worn pieces should give way, so it leaves the
        // new one in the bag's exchange field and tells the page through the refresh.
        Running<EquipmentBag>().mExchangeEquipData_ = mData;
        UI_Manager::Refresh("UpdateEquipUI_ExchangeEquip");
    } else {
        // With no slot found, as for skill equipment below stage 3, nothing is put on, but the
        // page is still refreshed and the window closes.
        if (slot != EquipGoodPos::eNone) worn.SetEquipmentToPos(slot, mData, true);
        UI_Manager::Refresh("UpdateEquipUI_LoadEquip");
    }
    const auto& tutor = UI_TutorManager::GetInstance()->GetCurrentRunningTutorData();
    if (tutor && tutor->Name == "Equip") {
        if (stage == 2) analytics::TrackOwnEvent("Funnel_click_equip_1");
        if (stage == 1) analytics::TrackOwnEvent("Funnel_click_equip_2");
    }
    CloseWindow();
}

void UI_Equip_Popup::OnUnequipClick() {
    const Handle<UI_Equip_Popup> self(this);
    // A worn piece opened outside its slot, as from the bag, comes off the slot that wears it.
    const EquipGoodPos slot =
        mEquipedPos != EquipGoodPos::eNone ? mEquipedPos : Running<WornEquipment>().GetEquipedPosByData(mData);
    if (slot == EquipGoodPos::eNone) return CloseWindow();
    // The batch's answer is not asked for, since the piece comes off either way. The slot is
    // captured by value, so this works even after the window has gone; only the closing needs it.
    Manager<UpgradeBatches>().UpgradeEqREQ([self, slot](bool) {
        Running<WornEquipment>().UnsetEquipmentFromPos(slot);
        UI_Manager::Refresh("UpdateEquipUI");
        if (self) self->CloseWindow();
        if (*SessionFlags::IsUseTcp) PlaneTcpOp::ChangeEquipment(slot, nullptr, {});
    });
}

void UI_Equip_Popup::OnRecastClick() {
    const Handle<UI_Equip_Popup> self(this);
    Manager<UpgradeBatches>().UpgradeEqREQ([self](bool stands) {
        // Checked again here and not only at the tap, because the piece may have changed or been
        // sent for dismantling while the batch was settled.
        if (!self || !stands || self->mData->mQualityType_ != QualityType::eRed || self->IsBeingDismantled()) return;
        if (const auto remake =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Recast>(UI_Equip_Recast::kName))
            remake->InitWithData(self->mData, self->mEquipedPos);
    });
}

void UI_Equip_Popup::OnDismantleClick() {
    const Handle<UI_Equip_Popup> self(this);
    Manager<UpgradeBatches>().UpgradeEqREQ([self](bool) {
        if (!self) return;
        // The icon that CheckEquipBtn set is the test for the locked stage, so the tap and the
        // picture agree.
        if (self->Icon_Disable && self->Icon_Disable->IsActive()) {
            Running<Tips>().ShowTips(
                Format(Tips::GetShowText(kLockedTip), UnlockStages::ShownStage(kEquipSkillLeftStage)), true);
            return;
        }
        // A tap as the window closes after its weapon was put on: the worn weapon, whose dismantling the window
        // never offers, would leave the plane without one.
        if (self->mData->mEquiped_ && self->mData->mGoodType_ == GoodType::eWeapon) return;
        // Its dismantle is already on its way: a second would ask for a copy that the first has taken.
        if (self->IsBeingDismantled()) return;
        const Handle<Node> window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName(UI_Equip_Dismantle_Popup::NAME, UILayer::kPopUp);
        if (const auto popup = window ? window->GetComponent<UI_Equip_Dismantle_Popup>() : nullptr)
            popup->InitWithData(self->mData);
    });
}

void UI_Equip_Popup::OnMaterialClick() {
    if (!mMaterialData) return;
    if (const auto popup =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
        popup->InitWithData(mMaterialData, true);
}

// Buys one level. The checks run from the piece to the material to the gold, so a player short of
// both is offered the material first. Nothing is spent until all of them pass.
void UI_Equip_Popup::UpgradeStep(bool longPress) {
    if (!mData || !Workshop::IsCanUpgrade(mData)) return;
    // A level raised on those of a batch on its way would be sent named at one that the server never reached if that
    // batch is lost, and refused: the level waits for its answer. A piece being dismantled takes none either.
    if (Manager<UpgradeBatches>().IsEqBatchOnItsWay(mData) || IsBeingDismantled()) {
        // Stops a held button, which would otherwise go on asking for levels; the shortages below
        // do the same before they open their offers.
        if (Btn_Equip_Upgrade_Press) Btn_Equip_Upgrade_Press->ForceStopPress();
        return;
    }
    const ItemType material = MaterialOf(mData->mGoodType_);
    const int held = Running<Storage>().GetStorageItemByType(material)->mCount_;
    Tips& tips = Running<Tips>();
    // Measured against the costs that ShowVariableInfo left, the same ones the player sees on the
    // button.
    if (held < costMaterialCount) {
        if (Btn_Equip_Upgrade_Press) Btn_Equip_Upgrade_Press->ForceStopPress();
        tips.ShowTips(kNotEnoughMaterialTip, true, {}, false, -1);
        if (const auto rescue =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_RescueMaterial>(UI_RescueMaterial::kName))
            rescue->SetMaterialType(material);
        return;
    }
    if (Running<Wallet>().GoldCount() < costGoldCount) {
        if (Btn_Equip_Upgrade_Press) Btn_Equip_Upgrade_Press->ForceStopPress();
        OfferGoldForUpgrade(kShortageOffer, Manager<HangarRequests>().mRemotePackage_up_equipment_shortage_coins,
                            Manager<BehaviourOffers>().mPopUpEquipRemotePackTag_);
        return;
    }
    // Once a level has been bought the piece can no longer be dismantled from this window; it has
    // to be opened again.
    if (Btn_Dismantle) Btn_Dismantle->GetNode().SetActive(false);
    Storage& storage = Running<Storage>();
    storage.ConsumeStorageItem(ItemType::eGold, costGoldCount, true);
    storage.ConsumeStorageItem(material, costMaterialCount, true);
    // The batch gets the same costs that were just taken from the storage, so the two must stay
    // together and use the same members.
    Manager<UpgradeBatches>().EqUpgrade(costGoldCount, costMaterialCount);
    Running<Workshop>().UpgradeEquipment(mData);

    AnalyticsCounters& counters = Manager<AnalyticsCounters>();
    // A running total over the upgrades of all pieces, saved before it is reported.
    ++counters.mUpgradeEquipTimes_;
    SaveSection(ArchiveSection::eAnalyticsCounters);
    analytics::TrackEvent(
        Manager<FailureOffer>().mIsPayPlayer_ ? "purchase_equipment_upgradetimes" : "normal_equipment_upgradetimes",
        "value," + std::to_string(counters.mUpgradeEquipTimes_));
    analytics::TrackOwnEvent("equipment_up_coins", "value," + std::to_string(costGoldCount));
    AnalyticsEvents& events = Manager<AnalyticsEvents>();
    // Negative amounts, because these goods are spent.
    events.GoodsChangeByTypeDoDot(ItemType::eGold, "upgrade_equipment", -costGoldCount, false, false);
    events.GoodsChangeByTypeDoDot(material, "equip_upgrade", -costMaterialCount, false, false);

    // Must follow the reports above: this window listens to the same refresh, and ShowVariableInfo
    // then replaces both costs with the next level's. Raised from 3 to 4, the piece would
    // otherwise be reported at row 3's price instead of row 2's.
    UI_Manager::Refresh("UpdateEquipUI");
    ShowVariableInfo();
    StartRoutine(ShowUpgradeAct(longPress), "ShowUpgradeAct");
    // Holding the button starts the count of single taps over. The hint to hold it appears when
    // the count equals kHintClicks, so further taps do not repeat it.
    if (longPress) {
        ClickUpdateTimes = 0;
    } else if (++ClickUpdateTimes == kHintClicks) {
        tips.ShowTips(kUpgradeHintTip, true, {}, false, -1);
    }
}

// Locks or frees the window's buttons during the upgrade animation. The upgrade button matters
// even when the press control takes the taps, because that control's click handler reads its
// state.
void UI_Equip_Popup::SetButtonsInteractable(bool interactable) {
    for (const Handle<Button> button :
         {Handle<Button>(Btn_Equip_Close), Handle<Button>(Btn_Equip), Handle<Button>(Btn_Unequip),
          Handle<Button>(Btn_Recast), Handle<Button>(Btn_Dismantle), Handle<Button>(Btn_Equip_Upgrade)}) {
        if (button) button->SetInteractable(interactable);
    }
}

// Plays the level's rise. A tap locks the buttons until the animation ends, while a held press
// only starts it and returns, so that the next level need not wait.
Routine UI_Equip_Popup::ShowUpgradeAct(bool longPress) {
    if (mLevelUpParticle_ && Bg_Equip) {
        mLevelUpParticle_->SetPosition(Bg_Equip->GetNode().Position());
        // Switched off and on again so that the effect starts over when levels follow quickly.
        mLevelUpParticle_->SetActive(false);
        mLevelUpParticle_->SetActive(true);
    }
    const Handle<Node> level = Text_TMP_Level ? Handle(&Text_TMP_Level->GetNode()) : nullptr;
    // The label grows, changes its number at its largest and shrinks back, 0.4 seconds in all.
    // InitWithData's pattern is used again here.
    const auto growLevel = [this, level] {
        if (!level) return Tween();
        return Tween(this)
            .Append(Tween(this).Scale(level, kGrownScale, kGrowSeconds).SetEase(Ease::eOutSine))
            .AppendCallback([this] {
                Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_UpEquip_String);
                if (Text_TMP_Level) Text_TMP_Level->SetText(Format(lvStr, mData->mLv_, mData->mLvUpMaxLvVal_));
            })
            .Append(Tween(this).Scale(level, 1.f, kGrowSeconds).SetEase(Ease::eInSine));
    };
    if (longPress) {
        growLevel();
        // A held press writes the new stat at once, without the delay and the growing of a tap.
        RefreshBaseInfo();
        co_return;
    }
    SetButtonsInteractable(false);
    // Not awaited: it runs beside the stat's animation, which lasts longer, 0.3 + 0.2 + 0.2 = 0.7
    // seconds, and so decides when the buttons are freed.
    growLevel();
    const Handle<Node> stat = Text_TMP_StatsDesc ? Handle(&Text_TMP_StatsDesc->GetNode()) : nullptr;
    if (stat) {
        co_await Tween(this)
            .AppendInterval(kStatDelay)
            .Append(Tween(this).Scale(stat, kGrownScale, kGrowSeconds).SetEase(Ease::eOutSine))
            .AppendCallback([this] {
                Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_UpEquip_String);
                // The stat's text changes at its largest, as the level's does.
                RefreshBaseInfo();
            })
            .Append(Tween(this).Scale(stat, 1.f, kGrowSeconds).SetEase(Ease::eInSine));
    } else {
        // Without a stat line there is no animation to wait for, so a fixed time holds the lock
        // instead.
        co_await Seconds(kClickLockSeconds);
    }
    SetButtonsInteractable(true);
}

void UI_Equip_Popup::OnPaymentResult(const std::string& payId) {
    int id = 0;
    try {
        // std::stoi throws on text that does not begin with a number and on one too large for an
        // int; such a payment is ignored.
        id = std::stoi(payId);
    } catch (const std::exception&) {
        return;
    }
    switch (static_cast<ChargeType>(Running<ChargePoints>().GetChargeInfoTypeFromPayId(id))) {
        case ChargeType::eRescueMtEquip1:
        case ChargeType::eRescueMtEquip2:
        case ChargeType::eRescueMtEquip3:
            // Bought material concerns other views as well, so the refresh goes out to them; the
            // gold cases below only redraw this window's prices.
            ShowVariableInfo();
            UI_Manager::Refresh("UpdateEquipUI");
            break;
        case ChargeType::eRescueGoldCoins1:
        case ChargeType::eRescueGoldCoins2:
        case ChargeType::eSupplyGold:
            ShowVariableInfo();
            break;
        default:
            break;
    }
}

// Lets the window component play its way out, or closes directly when there is none. Equip may
// already have run by then, which is why taps during the closing are checked again.
void UI_Equip_Popup::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (const auto window = GetComponent<UI_Window>()) {
        window->RunOutAction();
    } else {
        Close();
    }
}

void UI_Equip_Popup::OnDisposed() {
    // Sends off the levels still gathered in the batch, so that closing right after an upgrade
    // does not leave them behind. The callback is empty because no window is left to act.
    if (HasManager()) Manager<UpgradeBatches>().UpgradeEqREQ({});
    // A forge lesson held back while this was open may start now.
    UI_Manager::Refresh("RefreshEquipTips");
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    // Only a pointer that was never tapped is still held here; OnEquipClick has returned any
    // other.
    if (mEquipClickTip && PoolManager::GetInstance()) PoolManager::GetInstance()->StoreObject(mEquipClickTip);
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Text_TMP_StatsDescSAComponent, Component);
REGISTER_CLASS(Text_TMP_SuitDescSAComponent, Component);
REGISTER_CLASS(UI_Equip_Popup, UI_WindowBase);
