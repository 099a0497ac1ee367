/*
 * Plays the result of an equipment operation: the input cells fly to the centre, particles burst,
 * and the changed values fade in one after another. InitWithData must run before Init, and so must
 * SetResult where the goal is not computed here, because Init draws from the goal piece. Init
 * fills the rows with transparent texts and starts FlyIn, and the flight of the last slot starts
 * the Reveal routine. Reveal and Skip share RevealStart, RevealedTexts and RevealEnd, so both end
 * in the same picture. The cells come from a pool and go back to it when the window closes.
 */
#include "ui/hangar/forge/UI_Equip_Forge_Pop.h"

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/SuitData.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "framework/collections/Lookup.h"
#include "framework/math/ColorExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/flow/show/GameSounds.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/Shown.h"

namespace {

// The size that InitWithData demands, and one more than the index of the slot whose flight starts
// the reveal.
constexpr size_t kInputs = 3;
constexpr float kFlyDelay = 0.5f;
constexpr float kFlySeconds = 0.5f;
constexpr float kSecondParticleDelay = 1.f;
constexpr float kFadeSeconds = 0.3f;
constexpr float kShortWait = 0.2f;
constexpr float kLongWait = 0.3f;
constexpr float kRevealFirstWait = 1.f;
constexpr float kRevealSecondWait = 0.5f;
/// Suit rows count the pieces from 2; the row of 7 has no name of its own.
constexpr int kFirstSuitCount = 2;
constexpr int kNamelessSuitCount = 7;
constexpr std::string_view kLogTag = "UI_Equip_Forge_Pop_Init-Err!";

/// The tip that names the base value of that kind of piece.
int BaseValueTip(const BaseEquipmentData& piece) {
    switch (piece.mGoodType_) {
        case GoodType::eWeapon:
            return 13;
        case GoodType::eAmor:
            return 12;
        case GoodType::eMicrochip:
            return 14;
        case GoodType::eWingman:
            return 15;
        default:
            // Other kinds go by what the piece adds: attack takes the weapon's tip 13, anything
            // else takes 12.
            return piece.GetAdditionType() == BaseEquipmentData::AdditionType::eAtk ? 13 : 12;
    }
}

// Finds the text's CanvasGroup or adds one on first use, so repeated calls work on the same group.
// A null text gives a null group, which SetAlpha ignores; the arrow entries of RevealedTexts rely
// on that.
Handle<CanvasGroup> GroupOf(const Handle<Text>& text) {
    if (!text) return nullptr;
    if (const auto group = text->GetComponent<CanvasGroup>()) return group;
    return text->GetNode().AddComponent<CanvasGroup>();
}

Handle<CanvasGroup> GroupOf(const Handle<Node>& node) {
    if (!node) return nullptr;
    if (const auto group = node->GetComponent<CanvasGroup>()) return group;
    return node->AddComponent<CanvasGroup>();
}

void SetAlpha(const Handle<CanvasGroup>& group, float alpha) {
    if (group) group->SetAlpha(alpha);
}

// Transparent but still active: the reveal has just the alpha to raise, and a row's active state
// stays free to tell whether the row is in use.
void Hidden(const Handle<Text>& text) {
    SetAlpha(GroupOf(text), 0.f);
}

}  // namespace

// Call this before InitWithData, which reads isRandSuit to decide whether to perform the remake.
// Set later, the flag would change the drawing but no suit would be rolled.
void UI_Equip_Forge_Pop::SetSuitTag(int suitIndex) {
    mTestSuitIndex = suitIndex;
    isRandSuit = true;
}

// Needs three entries, the first of them not null. Otherwise it logs and keeps nothing, and Init
// then offers just the way out unless SetResult supplied a goal. For a fuse or a remake this call
// also changes the game's state through Workshop, so it belongs once to an operation.
void UI_Equip_Forge_Pop::InitWithData(const SharedList<BaseEquipmentData>& forgeDataList, int opType, bool) {
    if (forgeDataList.size() != kInputs || !forgeDataList[0]) {
        Log::Error("{}", kLogTag);
        return;
    }
    mInputs = forgeDataList;
    // The "before" side of the fuse's rows. It shares the input object, which is why the remake
    // below swaps in a copy.
    mLastEquipData = forgeDataList[0];
    mOpType_ = opType;
    if (opType == kEvolution && isRandSuit) {
        const BaseEquipmentData& first = *forgeDataList[0];
        // The remake's result is read back from this same first piece, so its old suit and level
        // are first put on a fresh record. If no record can be made, the old look falls back to
        // the piece itself.
        if (auto before = std::dynamic_pointer_cast<BaseEquipmentData>(
                Storage::CreateBaseItem(first.mDataTypeIndex_, first.mDataIndex_, 1))) {
            before->mSuitIndex_ = first.mSuitIndex_;
            before->mLv_ = first.mLv_;
            mLastEquipData = std::move(before);
        }
        SharedList<BaseItemData> refunds;
        Running<Workshop>().RandSuitForEquipments(forgeDataList, refunds, mTestSuitIndex);
        mGoalEquipData = forgeDataList[0];
        mReturnItems = std::move(refunds);
    } else if (opType == kForge) {
        Running<Workshop>().ForgeEquipments(forgeDataList);
    }
    for (size_t i = 0; i < forgeDataList.size(); ++i) {
        // The first piece of an evolution is the one being changed and gets no input cell. Its
        // materials go from index 1 to slot 0 and from index 2 to slot 2, and slot 1 stays empty.
        // The other operations map 0, 1, 2 straight across.
        if (opType == kEvolution && i == 0) continue;
        const size_t slot = opType == kEvolution && i == 1 ? 0 : i;
        if (slot >= mForgePosList.size() || !mForgePosList[slot]) continue;
        const Handle<ItemEquip> cell = ItemEquip::CreateItemEquipFromPool(forgeDataList[i]);
        if (!cell) continue;
        cell->SetClickEnable(false);
        cell->GetNode().SetParent(mForgePosList[slot], Keep::eLocal);
        cell->GetNode().SetLocalPosition({});
        // Kept so that ReturnInputCells can give the cell back to the pool.
        mForgeItemList.push_back(cell);
    }
}

// An empty list leaves the goal as it was, so a goal that the remake has set survives it.
void UI_Equip_Forge_Pop::SetResult(const SharedList<BaseEquipmentData>& made) {
    if (!made.empty()) mGoalEquipData = made.front();
}

void UI_Equip_Forge_Pop::Init() {
    if (Btn_Next) Btn_Next->OnClick.Add(this, [this] { OnNext(); });
    if (Btn_Skip) Btn_Skip->OnClick.Add(this, [this] { Skip(); });
    SetShown(Btn_Next, false);
    SetShown(Btn_Skip, false);
    SetShown(Particle1, false);
    SetShown(Particle2, false);
    // The back key does nothing while the pieces fly.
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), {});
    if (!mGoalEquipData) {
        // Nothing to play: only the way out.
        SetShown(GetNode().FindDescendant("Info"), false);
        SetShown(Equip_Info_Forge, false);
        SetShown(Equip_Info_Recast, false);
        SetShown(Equip_Info_Set, false);
        for (const Handle<Node> title : {Handle<Node>(Title_RecastSuccess), Handle<Node>(Title_RecastFail),
                                         Handle<Node>(Title_EvolutionSuccess), Handle<Node>(Title_RetrofitSuccess)})
            SetShown(title, false);
        SetShown(EquipPos, false);
        // Without a goal no routine will run, so the back key and the Next button have to be
        // enabled here.
        RevealEnd();
        return;
    }
    // Comes first, because mSuitDecribtion_ decides further down whether the operation's own rows
    // stay visible.
    DrawSuitRows();
    // A remake begins with the old look in the centre, and ShowForgeParticle exchanges it for the
    // new one. The other operations build the result now and keep it hidden until RevealStart.
    mGoalItem = ItemEquip::CreateItemEquipFromPool(isRandSuit ? mLastEquipData : mGoalEquipData);
    if (mGoalItem) {
        mGoalItem->SetClickEnable(false);
        mGoalItem->GetNode().SetParent(*EquipPos, Keep::eLocal);
        mGoalItem->GetNode().SetLocalPosition({});
    }
    SetShown(EquipPos, isRandSuit);
    const BaseEquipmentData& goal = *mGoalEquipData;
    Text_TMP_Name->SetText(goal.mName_());
    if (goal.mSuitIndex_ > 0) {
        Text_TMP_Name->SetGradient(Color::FromBytes(255, 229, 154), Color::FromBytes(255, 77, 109));
        Text_TMP_Name->SetGradientEnabled(true);
    } else {
        Text_TMP_Name->SetGradientEnabled(false);
        Text_TMP_Name->SetColor(ColorExtension::GetNewColorWithIntValue(
            Running<EquipmentCatalogue>().GetQualityColorByType(goal.mQualityType_)));
    }
    SetShown(Text_TMP_Name, false);
    if (mOpType_ == kForge) {
        DrawForgeRows();
    } else {
        DrawOtherRows();
    }
    // A suit's bonuses say it all; the operation's own lines stay out of their way.
    if (!mSuitDecribtion_.empty()) {
        // Has to follow the drawing of the rows, since DrawOtherRows switches Equip_Info_Recast
        // on.
        SetShown(Equip_Info_Forge, false);
        SetShown(Equip_Info_Recast, false);
    }
    SetShown(Title_RecastSuccess, false);
    SetShown(Title_RecastFail, false);
    // A remake also carries kEvolution, so isRandSuit picks between these two titles. The recast's
    // title waits for RevealStart.
    SetShown(Title_EvolutionSuccess, mOpType_ == kEvolution && !isRandSuit);
    SetShown(Title_RetrofitSuccess, isRandSuit);
    FlyIn();
}

// Copies the template row for the suit's bonuses and gathers the copies in mSuitDecribtion_.
// Without a suit, or with an index that the catalogue lacks, that list stays empty, which the
// other methods take as the sign to use the operation's own rows.
void UI_Equip_Forge_Pop::DrawSuitRows() {
    const auto suit = mGoalEquipData->mSuitIndex_ > 0
                          ? FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), mGoalEquipData->mSuitIndex_)
                          : nullptr;
    if (!suit) {
        SetShown(Equip_Info_Set, false);
        return;
    }
    SetShown(Equip_Info_Set, true);
    Info_Item_Set->GetNode().SetActive(false);
    int count = kFirstSuitCount;
    for (const ExtraSkill& skill : suit->mExtraSkillList) {
        const Handle<Node> copy = Instantiate(Info_Item_Set->GetNode(), Info_Item_Set->GetNode().Parent());
        const auto row = copy ? copy->GetComponent<Info_Item_SetSAComponent>() : nullptr;
        if (!row) continue;
        copy->SetActive(true);
        Hidden(*row->Text_Set_Name);
        Hidden(*row->Text_Set_Skill);
        // A bonus names the pieces that it needs; the count of rows stands in where it does not.
        ItemLook::ShowCount(row->Text_Set_Name, skill.mLockIndex_ > 0 ? skill.mLockIndex_ : count);
        row->Text_Set_Skill->SetText(skill.GetFormatDes());
        // The test uses the running count, not mLockIndex_: counting from 2, the sixth row reaches
        // 7. Its hidden name still has an entry in RevealedTexts, so the pause before its skill
        // remains.
        if (count == kNamelessSuitCount) row->Text_Set_Name->GetNode().SetActive(false);
        mSuitDecribtion_.push_back(row);
        ++count;
    }
}

// Compares mLastEquipData with mGoalEquipData, so both must be set. The texts are filled now but
// stay transparent until the reveal.
void UI_Equip_Forge_Pop::DrawForgeRows() {
    const BaseEquipmentData& before = *mLastEquipData;
    const BaseEquipmentData& after = *mGoalEquipData;
    for (const Handle<Info_Item_ForgeSAComponent> row : {Handle<Info_Item_ForgeSAComponent>(Info_Item_Forge_Level),
                                                         Handle<Info_Item_ForgeSAComponent>(Info_Item_Forge_Base)}) {
        for (const Handle<Text> text :
             {Handle<Text>(row->Text_TMP_Name), Handle<Text>(row->Text_TMP_Before), Handle<Text>(row->Text_TMP_Now)})
            Hidden(text);
        SetAlpha(GroupOf(*row->Img_Arrow), 0.f);
    }
    // This row compares the level caps, not the current levels of the pieces.
    Info_Item_Forge_Level->Text_TMP_Before->SetText(std::to_string(before.mLvUpMaxLvVal_));
    Info_Item_Forge_Level->Text_TMP_Now->SetText(std::to_string(after.mLvUpMaxLvVal_));
    Info_Item_Forge_Base->Text_TMP_Name->SetText(Tips::GetShowText(BaseValueTip(after)));
    Info_Item_Forge_Base->Text_TMP_Before->SetText(Counts::CountText(before.GetBaseValue()));
    Info_Item_Forge_Base->Text_TMP_Now->SetText(Counts::CountText(after.GetBaseValue()));
    Hidden(*Info_Item_Forge_New->Text_TMP_Name);
    Hidden(*Info_Item_Forge_New->Text_TMP_Skill);
    // A longer skill list means that the fuse added one, and the newest is taken from the end:
    // going from 2 skills to 3 shows the third. Otherwise the row is inactive and RevealedTexts
    // leaves it out.
    if (after.mExtraSkillList_.size() > before.mExtraSkillList_.size()) {
        Info_Item_Forge_New->GetNode().SetActive(true);
        Info_Item_Forge_New->Text_TMP_Skill->SetText(after.mExtraSkillList_.back().GetFormatDes());
    } else {
        Info_Item_Forge_New->GetNode().SetActive(false);
    }
    SetShown(Img_Show_Forge, true);
    SetShown(Title_ForgeSuccess, true);
    SetShown(Img_Show_Recast, false);
}

// Serves recast, evolution and remake. It shows the goal's values alone, without a comparison.
void UI_Equip_Forge_Pop::DrawOtherRows() {
    const BaseEquipmentData& after = *mGoalEquipData;
    SetShown(Equip_Info_Forge, false);
    SetShown(Equip_Info_Recast, true);
    SetShown(Img_Show_Recast, true);
    SetShown(Img_Show_Forge, false);
    SetShown(Title_ForgeSuccess, false);
    for (const Handle<Info_Item_Fail_BaseSAComponent> row :
         {Handle<Info_Item_Fail_BaseSAComponent>(Info_Item_Fail_Level),
          Handle<Info_Item_Fail_BaseSAComponent>(Info_Item_Fail_Base)}) {
        Hidden(*row->Text_Fail_Name);
        Hidden(*row->Text_Fail_Before);
    }
    Info_Item_Fail_Level->Text_Fail_Before->SetText(std::to_string(after.mLvUpMaxLvVal_));
    Info_Item_Fail_Base->Text_Fail_Name->SetText(Tips::GetShowText(BaseValueTip(after)));
    Info_Item_Fail_Base->Text_Fail_Before->SetText(Counts::CountText(after.GetBaseValue()));
    Hidden(*Info_Item_Fail_New->Text_Fail_Name);
    Hidden(*Info_Item_Fail_New->Text_Fail_Skill);
    if (after.mExtraSkillList_.empty()) {
        Info_Item_Fail_New->GetNode().SetActive(false);
        return;
    }
    Info_Item_Fail_New->GetNode().SetActive(true);
    Info_Item_Fail_New->Text_Fail_Skill->SetText(after.mExtraSkillList_.front().GetFormatDes());
    // The template row carries the first skill and copies carry the rest, so three skills need two
    // copies. They are taken after the template was activated and made transparent; nothing here
    // sets either again.
    for (size_t i = 1; i < after.mExtraSkillList_.size(); ++i) {
        const Handle<Node> copy = Instantiate(Info_Item_Fail_New->GetNode(), Info_Item_Fail_New->GetNode().Parent());
        const auto row = copy ? copy->GetComponent<Info_Item_Fail_NewSAComponent>() : nullptr;
        if (!row) continue;
        row->Text_Fail_Skill->SetText(after.mExtraSkillList_[i].GetFormatDes());
        mDecribtion_.push_back(row);
    }
}

// Moves the slot nodes, not the cells, which travel along as their children.
void UI_Equip_Forge_Pop::FlyIn() {
    const Vec3 centre = EquipPos->LocalPosition();
    for (size_t slot = 0; slot < mForgePosList.size() && slot < kInputs; ++slot) {
        if (slot == 1 && mOpType_ == kEvolution) continue;
        const Handle<Node> place = mForgePosList[slot];
        if (!place) continue;
        Tween fly = Tween(this).AppendInterval(kFlyDelay).Append(
            Tween(this).MoveLocal(place, centre, kFlySeconds).SetEase(Ease::eOutSine));
        // The flights run side by side with the same timing and end 0.5 + 0.5 = 1 second after the
        // start. Hanging the callback on slot 2 alone starts the reveal once, and that slot is
        // used in an evolution too.
        if (slot == kInputs - 1) {
            fly.AppendCallback([this] {
                ShowForgeParticle(true);
                mReveal = StartRoutine(Reveal(), "Reveal");
            });
        }
    }
}

void UI_Equip_Forge_Pop::ShowForgeParticle(bool show) {
    if (!show) return;
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_BoxEquipMove_String);
    SetShown(Particle1, true);
    // One second is also the first wait of Reveal, so the second burst meets the appearance of the
    // result.
    Tween(this).AppendInterval(kSecondParticleDelay).AppendCallback([this] { SetShown(Particle2, true); });
    if (isRandSuit && mGoalItem) {
        // Exchanges the old look for the remade piece while the first burst plays.
        mGoalItem->InitWithData(mGoalEquipData);
        mGoalItem->SetClickEnable(false);
    }
}

// Shared by Reveal and Skip, so it runs twice when the player skips. The second run does no harm:
// the nodes are already shown and ReturnInputCells finds an empty list.
void UI_Equip_Forge_Pop::RevealStart() {
    SetShown(EquipPos, true);
    SetShown(Text_TMP_Name, true);
    if (mOpType_ == kRecast) SetShown(Title_RecastSuccess, true);
    ReturnInputCells();
}

// Sets the order for both the slow and the skipped reveal. The number is the pause after a text
// has faded in, not the length of the fade, which is kFadeSeconds. Suit rows, when present,
// replace the operation's rows just as in Init.
std::vector<std::pair<Handle<Text>, float>> UI_Equip_Forge_Pop::RevealedTexts() const {
    std::vector<std::pair<Handle<Text>, float>> texts;
    if (!mSuitDecribtion_.empty()) {
        for (const auto& row : mSuitDecribtion_) {
            if (!row) continue;
            texts.emplace_back(*row->Text_Set_Name, kShortWait);
            texts.emplace_back(*row->Text_Set_Skill, kLongWait);
        }
        return texts;
    }
    if (mOpType_ == kForge) {
        for (const Handle<Info_Item_ForgeSAComponent> row :
             {Handle<Info_Item_ForgeSAComponent>(Info_Item_Forge_Level),
              Handle<Info_Item_ForgeSAComponent>(Info_Item_Forge_Base)}) {
            texts.emplace_back(*row->Text_TMP_Name, kShortWait);
            texts.emplace_back(*row->Text_TMP_Before, kShortWait);
            texts.emplace_back(Handle<Text>(), kShortWait);  // the arrow
            texts.emplace_back(*row->Text_TMP_Now, kLongWait);
        }
        if (Info_Item_Forge_New->GetNode().IsActiveSelf()) {
            texts.emplace_back(*Info_Item_Forge_New->Text_TMP_Name, kShortWait);
            texts.emplace_back(*Info_Item_Forge_New->Text_TMP_Skill, kLongWait);
        }
        return texts;
    }
    texts.emplace_back(*Info_Item_Fail_Level->Text_Fail_Name, kShortWait);
    texts.emplace_back(*Info_Item_Fail_Level->Text_Fail_Before, kShortWait);
    texts.emplace_back(*Info_Item_Fail_Base->Text_Fail_Name, kShortWait);
    texts.emplace_back(*Info_Item_Fail_Base->Text_Fail_Before, kLongWait);
    if (Info_Item_Fail_New->GetNode().IsActiveSelf()) {
        texts.emplace_back(*Info_Item_Fail_New->Text_Fail_Name, kShortWait);
        texts.emplace_back(*Info_Item_Fail_New->Text_Fail_Skill, kLongWait);
        for (const auto& row : mDecribtion_) {
            if (!row) continue;
            texts.emplace_back(*row->Text_Fail_Name, kShortWait);
            texts.emplace_back(*row->Text_Fail_Skill, kLongWait);
        }
    }
    return texts;
}

// Waits for one fade and its pause before it starts the next. A fuse without a new skill has 8
// entries: 8 fades of 0.3 plus two rows of pauses at 0.9 make 4.2 seconds, after the opening 1.5.
Routine UI_Equip_Forge_Pop::Reveal() {
    co_await Seconds(kRevealFirstWait);
    SetShown(Btn_Skip, true);
    Manager<GameSounds>().PlaySound(GD_ID_MainOption_Se_EquipForge_String);
    RevealStart();
    co_await Seconds(kRevealSecondWait);
    const auto texts = RevealedTexts();
    size_t arrows = 0;
    for (const auto& [text, wait] : texts) {
        Handle<CanvasGroup> group = GroupOf(text);
        // The fuse's arrows stand in the list as empty texts, in the order of their rows.
        if (!text && mOpType_ == kForge) {
            group = GroupOf(*(arrows++ == 0 ? Info_Item_Forge_Level : Info_Item_Forge_Base)->Img_Arrow);
        }
        if (group) co_await Tween(this).Fade(group, 1.f, kFadeSeconds);
        co_await Seconds(wait);
    }
    RevealEnd();
}

// Replaces the empty back key handler from Init with one that closes the window, and exchanges
// Skip for Next.
void UI_Equip_Forge_Pop::RevealEnd() {
    SetShown(Btn_Skip, false);
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { QuietClose(); });
    SetShown(Btn_Next, true);
}

void UI_Equip_Forge_Pop::Skip() {
    // Stopped first, or the routine would go on through its list and call RevealEnd a second time.
    mReveal.Stop();
    RevealStart();
    for (const auto& [text, wait] : RevealedTexts()) SetAlpha(GroupOf(text), 1.f);
    // The loop above passes over the arrows, whose texts are null, so they are set here. With suit
    // rows the list holds no arrows.
    if (mOpType_ == kForge && mSuitDecribtion_.empty()) {
        SetAlpha(GroupOf(*Info_Item_Forge_Level->Img_Arrow), 1.f);
        SetAlpha(GroupOf(*Info_Item_Forge_Base->Img_Arrow), 1.f);
    }
    RevealEnd();
}

void UI_Equip_Forge_Pop::ReturnInputCells() {
    for (const auto& cell : mForgeItemList)
        if (cell) cell->PoolStore();
    mForgeItemList.clear();
}

// The handle is cleared after storing, because OnDisposed stores whatever is still held and a cell
// must not enter the pool twice.
void UI_Equip_Forge_Pop::QuietClose() {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (mGoalItem) mGoalItem->PoolStore();
    mGoalItem = {};
    UI_Manager::GetInstance()->RemoveWindowByObj(Handle(&GetNode()), true);
}

// Gives the cells back, hands the returned goods to the reward window and then closes. With
// nothing returned it just closes.
void UI_Equip_Forge_Pop::OnNext() {
    Manager<CurrentBattle>().IsClickResponse = false;
    if (mGoalItem) mGoalItem->PoolStore();
    mGoalItem = {};
    ReturnInputCells();
    if (!mReturnItems.empty()) {
        if (const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME))
            got->InitWithData(mReturnItems, false, false, {});
        UI_Manager::Refresh("EquipmentDataChangeTip");
        if (mOpType_ == kForge) {
            for (const auto& item : mReturnItems) {
                const auto plain = std::dynamic_pointer_cast<ItemData>(item);
                // Only gold is reported; other goods are passed over. Several gold entries are
                // reported one by one, not as a sum.
                if (!plain || plain->mItemType_ != ItemType::eGold) continue;
                analytics::TrackOwnEvent("fuse_coins", "value," + std::to_string(item->mCount_));
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eGold, "local_equip_forge", item->mCount_,
                                                                  false, false);
            }
        }
    }
    Close();
}

// Returns the cells that are still held, for a window that is closed from elsewhere. Cells stored
// earlier have had their handles cleared, so they are not stored again.
void UI_Equip_Forge_Pop::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    if (mGoalItem) mGoalItem->PoolStore();
    ReturnInputCells();
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(Info_Item_ForgeSAComponent, Component);
REGISTER_CLASS(Info_Item_ForgeNewSAComponent, Component);
// mForgePosList is a plain vector, unlike the View members, which carry their own paths.
REGISTER_CLASS(UI_Equip_Forge_Pop, UI_WindowBase, mForgePosList);
