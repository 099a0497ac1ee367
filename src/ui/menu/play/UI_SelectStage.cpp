/*
 * Drives a window in which the player scrolls through stages and picks one. Init fills a scroll
 * list with one blank item per model; each frame Update reads where those items stand and moves
 * and scales the borrowed 3D models to match. When scrolling starts the details shrink away, and
 * when it ends OnScroll takes the centred item as the current index, refreshes the details and
 * grows them back. Taps on skill cells come back as a text message carrying an index into the list
 * that RefreshInfo last fetched. The model parent is on loan from its former holder, so both
 * closing and disposal hand it back.
 */
#include "ui/menu/play/UI_SelectStage.h"

#include <algorithm>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/BaseItemData.h"
#include "data/skills/StageSkill.h"
#include "data/stages/StageData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/animation/tween/Tweens.h"
#include "engine/core/base/Strings.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/layout/LineLayout.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Base.h"
#include "game/flow/BattleHandOver.h"
#include "game/flow/CurrentBattle.h"
#include "game/session/GameQueries.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "services/sdk/KeloSdk.h"
#include "ui/menu/play/StageSAComponent.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// Time for the hard and hell backgrounds to blend in or out when the centred stage's difficulty
// changes.
constexpr float kBackgroundFadeSeconds = 0.3f;
constexpr float kShrinkSeconds = 0.2f;
// The reward box rests at this scale, not at full size, once scrolling has ended.
constexpr float kRewardListScale = 0.8f;
constexpr int kSkillTypeText = 71;
constexpr int kEquipmentTypeText = 68;
// Stamped on each skill cell that RefreshInfo makes, so that the next refresh can tell its own
// copies from the container's other children and destroy just those.
constexpr std::string_view kSkillItemName = "SkillItem";
/// A fling scrolls on over at most this many items.
constexpr int kFlingItems = 3;
// Dragging is damped: a move of 30 reaches the list as 10.
constexpr float kDragDivisor = 3.f;

// Serves skills and weapons alike through their common base; a missing image is skipped.
void ShowIcon(const Handle<Image>& image, const BaseItemData& item) {
    if (image) item.GetIcon(ItemLook::Into(image));
}

}  // namespace

// The cell holds no link to its window. It sends its index as text, and the window listening for
// this message looks the skill up. The index is read at the moment of the click, so it may be set
// after the handler is added; a cell still at -1 sends nothing.
void Bg_SkillUnlocked_ItemSAComponent::OnStart() {
    if (!Icon_Skill) return;
    Icon_Skill->OnClick.Add(this, [this] {
        if (mIndex >= 0) UI_Manager::Refresh("SelectStage_Skill_Info_Show", std::to_string(mIndex));
    });
}

REGISTER_CLASS(Bg_SkillUnlocked_ItemSAComponent, Component);

// Has to come before Init, which builds a list of its own when no models were given and moves the
// model parent into this window if there is one.
void UI_SelectStage::SetModelObj(Handle<Node> modelParent, std::shared_ptr<StageModels> models) {
    mAllStageModelObj_ = modelParent;
    mModels_ = std::move(models);
}

// The order matters here: the progress pattern is read, the list is filled and IsOpenHard is
// worked out before the closing RefreshInfo, which relies on all of them.
void UI_SelectStage::Init() {
    mInstance_ = Handle<UI_SelectStage>(this);
    // On a screen with a notch the difficulty group is lowered by the menu's notch offset.
    if (KeloSdk::Instance().HasNotch() && StageDifficultyGroup) {
        StageDifficultyGroup->SetLocalPosition(StageDifficultyGroup->LocalPosition() -
                                               Vec3(0.f, Manager<MainMenuFlags>().mNotchAdaptY_, 0.f));
    }
    if (!mModels_) {
        // Opened by its name alone, it lists the stages itself, with no models.
        mModels_ = std::make_shared<StageModels>();
        mModels_->mShowDataList_ = StageSAComponent::VisibleStages();
        // Empty handles, one per stage, keep both lists the same length: the scroll list takes its
        // item count from the models, and Update skips handles that are empty.
        mModels_->mModelList_.assign(mModels_->mShowDataList_.size(), Handle<Node>());
    }
    // The selector opens on the stage that is currently chosen for battle.
    mCurIndex = Manager<CurrentBattle>().mCurrentStageIndex_;
    // Taken before RefreshInfo first writes numbers into this label; every later text is formatted
    // from this stored pattern.
    if (Text_TMP_StageComplete) mStageProgressFormatStr = ItemLook::FormatOf(*Text_TMP_StageComplete);
    // The models show through this window's own view while it is open.
    if (mAllStageModelObj_ && StageModelHolder) {
        // The old parent has to be noted before the move, because ReturnModels has no other way to
        // find it.
        mCellHolder_ = mAllStageModelObj_->Parent();
        mAllStageModelObj_->SetParent(*StageModelHolder, Keep::eLocal);
    }

    TListView& list = *Stage_ItemList;
    list.RemoveAllItems();
    list.SetMagneticType(TListView::MagneticType::CENTER);
    list.SetBounceEnabled(true);
    list.SetInertia(true);
    list.SetAttenuatingScrollMaxItemCount(kFlingItems);
    list.AttenuatingDeltaMoveFun([](Vec2 delta) { return delta / kDragDivisor; });
    // The scroll time grows with the eighth root of its input, so long flings take little longer
    // than short ones: 1 gives 0.25 and 256 gives 0.5.
    list.AttenuatingAutoScrollTimeChangeFunc([](float v) { return std::sqrt(std::sqrt(std::sqrt(v))) * 0.25f; });
    list.onScrollEventAction.Add(this, [this](TListView::ScrollEventType type) { OnScroll(type); });
    // Scrolling stays off while the list is being filled and comes back on just before the jump to
    // the current stage.
    list.ScrollAble = false;
    const Handle<UiRect> itemRect = EmptyItem ? EmptyItem->GetComponent<UiRect>() : nullptr;
    // Without a template rectangle the width falls back to twice the default half width, 2 x 360 =
    // 720.
    const float itemWidth = itemRect ? itemRect->Width() : 2.f * mItemHalfWidth;
    mItemHalfWidth = itemWidth * 0.5f;
    MoveRatio = StageSAComponent::StageModelDistance / itemWidth;
    // The items are blank copies that give the list something to scroll and snap to; what the
    // player sees are the models. Item i must stand for model i and stage i, since Update and
    // OnScroll use the same index for all three. The template itself stays hidden and is not
    // added.
    if (EmptyItem) {
        EmptyItem->SetActive(false);
        for (size_t i = 0; i < mModels_->mModelList_.size(); ++i) {
            const Handle<Node> item = Instantiate(*EmptyItem);
            item->SetActive(true);
            list.AddItem(item);
        }
    }
    list.ScrollAble = true;
    list.JumpToItem(mCurIndex, {0.5f, 0.5f}, {0.5f, 0.5f});
    list.ForceDoLayout(true);

    if (Btn_Back) Btn_Back->OnClick.Add(this, [this] { CloseWindow(); });
    // Registered under this window's node; OnDisposed removes it with the same node.
    BackKeyControl::GetInstance()->registUIWindow(Handle<Node>(GetNode()), [this] { CloseWindow(); });
    if (Btn_Select) {
        // The choice is written before the window closes, so listeners to the message sent on
        // disposal find the new stage already set. The window closes even when the choice is not
        // taken.
        Btn_Select->OnClick.Add(this, [this] {
            // A battle on its way reads its stage and mode when its curtain has closed: a stage chosen now would be
            // flown in its place, unpaid.
            if (!battle_hand_over::UnderWay()) Manager<CurrentBattle>().SetCurrentStageIndex(mCurIndex);
            CloseWindow();
        });
    }
    if (SelectStage_Item_Desc) {
        SelectStage_Item_Desc->OnClick.Add(this, [this] {
            // Switched off at once so that a second tap cannot start the closing animation again;
            // ShowItemInfo switches it back on.
            SelectStage_Item_Desc->SetInteractable(false);
            if (const auto base = SelectStage_Item_Desc->GetNode().GetComponent<UI_Base>()) base->RunOutAction();
        });
    }
    if (Bg_Equip_Item) {
        Bg_Equip_Item->OnClick.Add(this, [this] {
            if (mStageEquip) ShowItemInfo(mStageEquip);
        });
    }
    // The index is checked against the present skill list because it arrives as text and the list
    // is replaced as the player scrolls. Text that is no number, or an index outside the list,
    // does nothing; "1" shows the second skill.
    Listen("SelectStage_Skill_Info_Show", [this](const std::string& text) {
        const auto index = TryParse<int32_t>(text);
        if (index && *index >= 0 && *index < static_cast<int>(unlockStageSkill.size()) && unlockStageSkill[*index])
            ShowItemInfo(unlockStageSkill[*index]);
    });
    IsOpenHard = StageSAComponent::OpensHard(mModels_->mShowDataList_);
    RefreshInfo();
}

// The items' real positions are read every frame, so the models follow drags, flings and snapping
// without hearing of any of them. With no model parent, as when the window was opened by name
// alone, there is nothing to move.
void UI_SelectStage::Update() {
    if (!Stage_ItemList || !mAllStageModelObj_) return;
    TListView& list = *Stage_ItemList;
    const Handle<UiRect> first = list.GetItem(0);
    if (!first) return;
    // How many items the list has moved on from the first, in items: the models move as many places. Items lie one
    // item's width apart, which also gives the scale of the world's units.
    const Handle<UiRect> second = list.GetItem(1);
    const float spacing = second ? second->GetNode().Position().x - first->GetNode().Position().x : 0.f;
    // A single item, or items that all stand at one place, gives no spacing, and going on would
    // divide by zero.
    if (spacing <= 0.f) return;
    const float viewCentre = list.GetNode().Position().x;
    // With the view's centre at 10, the first item at 2 and a spacing of 4, progress is 2: the
    // third item is centred, and the models' parent moves two model distances to the left of its
    // origin.
    const float progress = (viewCentre - first->GetNode().Position().x) / spacing;
    mAllStageModelObj_->SetLocalPosition(StageSAComponent::kModelParentOrigin -
                                         Vec3(StageSAComponent::StageModelDistance * progress, 0.f, 0.f));
    const auto& models = mModels_->mModelList_;
    const float halfItem = spacing * 0.5f;
    // Both lengths bound the loop, so an item without a model, or a model without an item, is
    // never read.
    for (int i = 0; i < list.ItemCount() && i < static_cast<int>(models.size()); ++i) {
        if (!models[i]) continue;
        const Handle<UiRect> item = list.GetItem(i);
        // The scale depends on the distance from the centre: 0 gives the largest size, a quarter
        // of an item's spacing the midpoint, and half a spacing or more the smallest.
        const float t = std::clamp(std::abs(item->GetNode().Position().x - viewCentre) / halfItem, 0.f, 1.f);
        models[i]->SetLocalScale(
            Vec3(std::lerp(StageSAComponent::StageModelMaxScale, StageSAComponent::StageModelMinScale, t)));
    }
}

// Needs the skill cells already made and the weapon row already shown or hidden, so RefreshInfo
// calls it after both. If neither part is active, the box keeps its height.
void UI_SelectStage::FitFirstRewards() {
    const Handle<Node> rewards = FirstReward_List ? FirstReward_List->FindDescendant("Rewards") : Handle<Node>();
    const auto box = FirstReward_List ? FirstReward_List->GetComponent<UiRect>() : Handle<UiRect>();
    const auto row = rewards ? rewards->GetComponent<UiRect>() : Handle<UiRect>();
    if (!box || !row) return;
    float tallest = 0.f;
    // The width is measured and applied before the height is measured, since the height of a
    // layout can depend on the width it is given.
    if (mStageSkillContainer_ && mStageSkillContainer_->IsActiveSelf()) {
        // The cards stand in one row, as long as they need; the row slides sideways when it is longer than the box.
        const float width = Layouts::Measure(*mStageSkillContainer_, UiAxis::eAxisX).preferred;
        if (const auto grid = mStageSkillContainer_->GetComponent<UiRect>()) grid->SetSize(UiAxis::eAxisX, width);
        const float skills = Layouts::Measure(*mStageSkillContainer_, UiAxis::eAxisY).preferred;
        if (const auto grid = mStageSkillContainer_->GetComponent<UiRect>()) grid->SetSize(UiAxis::eAxisY, skills);
        tallest = skills;
    }
    if (Equip_ItemList && Equip_ItemList->IsActiveSelf()) {
        if (const auto weapon = Equip_ItemList->GetComponent<UiRect>()) tallest = std::max(tallest, weapon->Height());
    }
    // The caption above the row and the margin under it stay; the box ends under the row's tallest part.
    if (tallest > 0.f) box->SetSize(UiAxis::eAxisY, box->Height() - row->Height() + tallest);
}

// Rebuilds all the details for mCurIndex, so the index has to be set first. An index outside the
// visible stages leaves the window as it is. The last entry is the teaser, and its rules override
// those of an ordinary stage at several points below.
void UI_SelectStage::RefreshInfo() {
    const auto& visible = mModels_->mShowDataList_;
    if (mCurIndex < 0 || mCurIndex >= static_cast<int>(visible.size())) return;
    const int last = static_cast<int>(visible.size()) - 1;
    const StageData& item = *visible[mCurIndex];
    const bool teaser = mCurIndex >= last;
    Text_Stage_NewDifficulty.SetActive(mCurIndex == last && item.mStageDf_ != StageDifficulty::eHell);
    // Fades start when the difficulty differs from the last one shown, so moving between stages of
    // equal difficulty leaves the backgrounds alone.
    if (item.mStageDf_ != mLastStageDF) {
        mLastStageDF = item.mStageDf_;
        const bool hard = item.mStageDf_ == StageDifficulty::eHard;
        const bool hell = item.mStageDf_ == StageDifficulty::eHell;
        Tween(this).Fade(*Bg_StageHard, hard ? 1.f : 0.f, kBackgroundFadeSeconds);
        Tween(this).Fade(*Bg_StageHell, hell ? 1.f : 0.f, kBackgroundFadeSeconds);
    }
    // When the list opens no hard stages, the three difficulty icons are not touched here.
    if (IsOpenHard) {
        Icon_StageSimple.SetActive(!teaser && item.mStageDf_ == StageDifficulty::eSimple);
        Icon_StageHard.SetActive(!teaser && item.mStageDf_ == StageDifficulty::eHard);
        Icon_StageHell.SetActive(!teaser && item.mStageDf_ == StageDifficulty::eHell);
    }
    if (Text_TMP_Stage) Text_TMP_Stage->SetText(item.mName_());
    if (Text_TMP_StageDesc) Text_TMP_StageDesc->SetText(item.mDescription_());
    const PlayerProgress& progress = Running<PlayerProgress>();
    // Waves to show as done. With the frontier at index 4 and 7 waves achieved there, stage 3
    // shows its full wave count, stage 4 shows 7 and stage 5 shows 0.
    const int cleared = mCurIndex > progress.mAchieveStage_    ? 0
                        : mCurIndex == progress.mAchieveStage_ ? progress.mAchieveWave_
                                                               : item.mWaveCount_;
    if (Text_TMP_StageComplete)
        Text_TMP_StageComplete->SetText(Format(mStageProgressFormatStr, cleared, item.mWaveCount_));
    // With seven entries and the frontier at index 4, stages 0 to 4 can be chosen. Index 6, the
    // last, stays closed even if the frontier reaches it.
    const bool selectable = mCurIndex <= progress.mAchieveStage_ && mCurIndex < last;
    Btn_Select.SetActive(selectable);
    Text_TMP_StageComplete.SetActive(selectable);

    if (mCurIndex < progress.mAchieveStage_) {
        FirstReward_List.SetActive(false);
        // The entrance is played when the label goes from hidden to shown, not again on each step
        // from one cleared stage to the next.
        if (Text_Unlocked && !Text_Unlocked->IsActiveSelf()) {
            Text_Unlocked.SetActive(true);
            if (const auto base = Text_Unlocked->GetComponent<UI_Base>()) base->RunEnterAction();
        }
    } else {
        FirstReward_List.SetActive(true);
        Text_Unlocked.SetActive(false);
        // The query takes the stage that clearing this one opens, hence the next index: for stage
        // 3 it asks about 4. UI_StageUnlocked asks with the newly opened stage's own index.
        unlockStageSkill = GameQueries::getUnluckStageSkills(mCurIndex + 1);
        if (Bg_SkillUnlocked_Item) {
            Node& cellTemplate = Bg_SkillUnlocked_Item->GetNode();
            // The container is remembered once, from the template's first parent. The template is
            // then moved out to the window, so on a later refresh its parent would be the wrong
            // answer.
            if (!mStageSkillContainer_) mStageSkillContainer_ = cellTemplate.Parent();
            cellTemplate.SetActive(false);
            if (cellTemplate.Parent() == mStageSkillContainer_) cellTemplate.SetParent(GetNode(), Keep::eLocal);
        }
        if (mStageSkillContainer_) {
            for (const Handle<Node>& child : mStageSkillContainer_->Children())
                if (child->Name() == kSkillItemName) child->DestroyNow();
            mStageSkillContainer_->SetActive(!unlockStageSkill.empty());
            std::vector<Handle<Text>> names;
            for (int i = 0; i < static_cast<int>(unlockStageSkill.size()) && Bg_SkillUnlocked_Item; ++i) {
                const Handle<Node> copy = Instantiate(Bg_SkillUnlocked_Item->GetNode(), mStageSkillContainer_);
                copy->SetName(std::string(kSkillItemName));
                copy->SetActive(true);
                // The copy's scale and position are set afresh so that it does not keep the
                // template's own.
                copy->SetLocalScale(Vec3(1.f));
                copy->SetLocalPosition(Vec3(0.f));
                const auto cell = copy->GetComponent<Bg_SkillUnlocked_ItemSAComponent>();
                const StageSkill& skill = *unlockStageSkill[i];
                if (cell->Icon_Skill) ShowIcon(cell->Icon_Skill->GetNode().GetComponent<Image>(), skill);
                // Set both ways, so the mark does not depend on how the template was left.
                if (cell->Bg_SkillPlus) cell->Bg_SkillPlus->SetActive(skill.IsImproved());
                if (cell->Text_SkillName) {
                    cell->Text_SkillName->SetText(skill.mName_());
                    names.emplace_back(&*cell->Text_SkillName);
                }
                // Ties the cell to its place in unlockStageSkill; the message listener in Init
                // uses the same index.
                cell->mIndex = i;
            }
            // The row's names speak in one size, the size at which the longest fits its cell.
            button_look::EvenSizes(names);
        }
        mStageEquip = item.mUnlockWeapon;
        if (mStageEquip) {
            Equip_ItemList.SetActive(true);
            Background1.SetActive(true);
            Background2.SetActive(false);
            ShowIcon(EquipIcon, *mStageEquip);
            if (const Handle<Node> name = Equip_ItemList->FindDescendant("Text_EquipName"))
                if (const auto text = name->GetComponent<Text>()) text->SetText(mStageEquip->mName_());
            if (Bg_Equip_Item) {
                if (const auto frame = Bg_Equip_Item->GetNode().GetComponent<Image>()) {
                    Running<EquipmentCatalogue>().GetBackIconByType(mStageEquip->mQualityType_, ItemLook::Into(frame));
                }
            }
        } else {
            Background1.SetActive(false);
            Equip_ItemList.SetActive(false);
            Background2.SetActive(true);
        }
        // With neither weapon nor skills to give, the whole box is hidden rather than left empty.
        if (!mStageEquip && unlockStageSkill.empty()) FirstReward_List.SetActive(false);
        FitFirstRewards();
        if (FirstReward_List) {
            const Handle<Node> rewards = *FirstReward_List;
            // The layout is rebuilt once more on the next frame. The callback holds the node's
            // handle and not the window, and checks it, as the box may be gone by then.
            CallAfter(NextFrame(), [rewards] {
                if (rewards) Layouts::RebuildNow(*rewards);
            });
        }
    }
    // Comes last because the branches above may have shown either part, and the teaser shows
    // neither.
    if (teaser) {
        FirstReward_List.SetActive(false);
        Text_Unlocked.SetActive(false);
    }
}

// A drag and the list's own scrolling each report a beginning and an end, and both kinds are
// treated alike. The details are rebuilt when the centre has really changed, but they grow back
// after every end, since every beginning shrank them.
void UI_SelectStage::OnScroll(TListView::ScrollEventType type) {
    using enum TListView::ScrollEventType;
    if (type == eScrollBegan || type == eAutoScrollBegan) return ScaleInfo(0.f, 0.f);
    if (type != eScrollEnded && type != eAutoScrollEnded) return;
    const int centre = Stage_ItemList->GetCenterItemIndexInCurrentView();
    if (centre != mCurIndex && centre >= 0) {
        mCurIndex = centre;
        RefreshInfo();
    }
    ScaleInfo(1.f, kRewardListScale);
}

void UI_SelectStage::ScaleInfo(float to, float listTo) {
    // A shrink may still be running when the growth starts, or the reverse; ending it first keeps
    // two tweens from pulling the same node to different scales.
    Tweens::WithId(TweenId(this)).Kill();
    const Handle<Node> shrinking[] = {*Text_Stage_NewDifficulty,
                                      *Icon_StageSimple,
                                      *Icon_StageHard,
                                      *Icon_StageHell,
                                      Handle<Node>(Text_TMP_Stage->GetNode()),
                                      Handle<Node>(Btn_Select->GetNode()),
                                      Handle<Node>(Text_TMP_StageComplete->GetNode()),
                                      Handle<Node>(Text_TMP_StageDesc->GetNode()),
                                      *Text_Unlocked};
    for (const Handle<Node>& node : shrinking)
        if (node) Tween(this).Scale(node, to, kShrinkSeconds).SetId(TweenId(this));
    if (FirstReward_List) Tween(this).Scale(*FirstReward_List, listTo, kShrinkSeconds).SetId(TweenId(this));
}

// One panel serves skills and weapons, so each part that differs between them is set on every
// call.
void UI_SelectStage::ShowItemInfo(const std::shared_ptr<BaseItemData>& item) {
    if (!item) return;
    const bool equipment = item->mBaseItemType_ == BaseItemType::eEquipment;
    if (Text_Name) Text_Name->SetText(item->mName_());
    Bg_Skill_Box.SetActive(!equipment);
    if (!equipment) {
        const auto skill = std::dynamic_pointer_cast<StageSkill>(item);
        // An item that is not a StageSkill makes the cast null, and the mark is hidden.
        Bg_SkillPlus.SetActive(skill && skill->IsImproved());
    }
    if (Text_Type) Text_Type->SetText(Tips::GetShowText(equipment ? kEquipmentTypeText : kSkillTypeText));
    if (Text_Desc) Text_Desc->SetText(item->mDescription_());
    ShowIcon(IconSkill, *item);
    if (!SelectStage_Item_Desc) return;
    Node& panel = SelectStage_Item_Desc->GetNode();
    panel.SetActive(true);
    panel.SetLocalScale(Vec3(1.f));
    // The pop-in fades from nothing up to the alpha it finds, which the last fade-out left at nothing.
    if (const auto group = panel.GetComponent<CanvasGroup>()) group->SetAlpha(1.f);
    SelectStage_Item_Desc->SetInteractable(true);
    if (const auto base = panel.GetComponent<UI_Base>()) base->RunEnterAction();
}

// Can be called repeatedly: the first call clears the holder, and later ones find nothing to do.
// The same holds if the models were never borrowed.
void UI_SelectStage::ReturnModels() {
    if (mAllStageModelObj_ && mCellHolder_) mAllStageModelObj_->SetParent(mCellHolder_, Keep::eLocal);
    mCellHolder_ = Handle<Node>();
}

void UI_SelectStage::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    ReturnModels();
    Close();
}

// Covers windows that go away without passing through CloseWindow, so the models are returned here
// too.
void UI_SelectStage::OnDisposed() {
    ReturnModels();
    // Cleared only if it still names this window, so that a newer selector's entry is not wiped by
    // the old one's disposal.
    if (*mInstance_ == Handle<UI_SelectStage>(this)) mInstance_ = Handle<UI_SelectStage>();
    UI_Manager::Refresh("RefreshStageIndex");
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle<Node>(GetNode()));
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(UI_SelectStage, UI_WindowBase);
