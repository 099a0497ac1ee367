/*
 * Runs the bench on which a piece is remade into another suit at the price of two materials and a
 * number of cores. Init finds the recipe and lists the fitting pieces of the bag; AddItemToForge
 * and RemoveItemFromForge change the two slots, and RefreshEvolutionItemState brings the buttons,
 * the price and the list's marks in line with them. A slot counts as filled while its node is
 * active. OnRemake checks the conditions and leads, locally or through the server, to RecastSuit,
 * which spends the cores, plays UI_Equip_Forge_Pop and closes the window. The suit picker's cells
 * share their choice through ListSelections.
 */
#include "ui/hangar/forge/UI_Equip_Recast.h"

#include <algorithm>
#include <cmath>

#include "data/equipment/BaseEquipmentData.h"
#include "data/equipment/EquipmentRecipes.h"
#include "data/equipment/SuitData.h"
#include "data/items/ItemData.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/collections/Lookup.h"
#include "framework/math/ColorExtension.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/BehaviourOffers.h"
#include "game/session/Counts.h"
#include "game/session/ListSelections.h"
#include "game/session/MainMenuFlags.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/equipment/ForgeRules.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/outlets/ArchiveSections.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/Tips.h"
#include "net/http/NetManager.h"
#include "ops/PlaneTcpOp.h"
#include "services/sdk/KeloSdk.h"
#include "ui/hangar/UI_Equip_Popup.h"
#include "ui/hangar/forge/MaterialPlaceholder.h"
#include "ui/hangar/forge/RulePanel.h"
#include "ui/hangar/forge/UI_Equip_Forge_Pop.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemEquipForge.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/layout/Shown.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

using Piece = std::shared_ptr<BaseEquipmentData>;

/// The bench: down to the foot of its count of cores, and with the band of Clear and Remake below that.
constexpr float kBenchBare = 488.f;
constexpr float kBenchWithButtons = 600.f;
/// Between the bench, the counter and the list.
constexpr float kBenchGap = 16.f;
/// A row of the material list, and the list's padding at its top and foot together, as its prefab sets them.
constexpr float kMaterialRow = 130.f;
constexpr float kListPadding = 16.f;

constexpr int kPickBothTip = 125;
constexpr int kNotEnoughCoresTip = 106;
// The table that holds the remake card; the card's index in it is the number of
// ItemType::eRemakeCard.
constexpr int kItemTable = 11;
constexpr float kFlySeconds = 0.3f;
// The message group that ties the suit cells together; the sender and the listeners must use the
// same text.
constexpr std::string_view kSuitChosenGroup = "ShowOrHideCheckBox";

// An item for which storage has no entry counts as 0.
int Held(ItemType type) {
    const auto item = Running<Storage>().GetStorageItemByType(type);
    return item ? item->mCount_ : 0;
}

// Emptying a slot just switches its node off and leaves the old piece in it, so the active state
// has to be tested as well as the data.
bool Filled(const Handle<ItemEquipForge>& slot) {
    return slot && slot->GetNode().IsActiveSelf() && slot->GetEquipData();
}

// Null for an index outside the list as well as for an empty slot, so callers need a single check.
Piece PieceIn(const std::vector<Handle<ItemEquipForge>>& slots, size_t index) {
    return index < slots.size() && Filled(slots[index]) ? slots[index]->GetEquipData() : nullptr;
}

/// What the server has remade while the window that asked is gone: the same change as the result pop-up makes.
void ApplyRemake(SharedList<BaseEquipmentData> pieces, int suit, int cores, int counter, bool wonCard) {
    Running<Storage>().ConsumeStorageItem(ItemType::eEvolution, cores, true);
    SharedList<BaseItemData> refunds;
    Running<Workshop>().RandSuitForEquipments(pieces, refunds, suit);
    // The counter is the server's new total and is stored as it stands, not added to the old one.
    Manager<BehaviourOffers>().mRecastTimes_ = counter;
    SaveSection(ArchiveSection::eUserProperties);
    if (wonCard) {
        if (const auto card = Storage::CreateBaseItem(kItemTable, static_cast<int>(ItemType::eRemakeCard), 1))
            Running<Storage>().AddBaseItemToStorage(card, true);
    }
}

}  // namespace

// mEquipData must be set before the cell starts, as ShowOptionalUI does before activating it.
// Without it the cell draws nothing.
void LegendSAComponent::OnStart() {
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, [this] { OnClick(); });
    UI_Manager::Listen(this, kSuitChosenGroup, [this](const std::string& text) {
        const auto suit = TryParse<int>(text);
        // A cell hears the number of the chosen suit and ticks itself if it matches, which also
        // unticks the former choice. Text that is no number leaves the tick alone.
        if (suit) Check_Box.SetActive(mEquipData && *suit == mEquipData->mSuitIndex_);
    });
    if (!mEquipData) return;
    const BaseEquipmentData& piece = *mEquipData;
    EquipmentCatalogue& catalogue = Running<EquipmentCatalogue>();
    Text_Name->SetText(piece.mName_());
    Text_Quality->SetText(catalogue.GetQualityNameByType(piece.mQualityType_, piece.mNameKey_));
    // A suit that the catalogue lacks yields an empty description. Otherwise the bonuses are
    // joined with line breaks, with none before the first.
    const auto suit = FindOrEmpty(catalogue.GetSuitDataDic(), piece.mSuitIndex_);
    std::string bonuses;
    if (suit) {
        for (const ExtraSkill& skill : suit->mExtraSkillList)
            bonuses += (bonuses.empty() ? "" : "\n") + skill.GetFormatDes();
    }
    Text_Desc->SetText(bonuses);
    ItemLook::ShowGlyph(*Icon_Equip, ItemLook::GlyphOf(piece));
    piece.GetIcon(ItemLook::Into(*Icon_Equip));
    catalogue.GetSuitIconByIndex(piece.mSuitIndex_, ItemLook::Into(*Icon_Suit));
    catalogue.GetTypeIconByType(piece.mGoodType_, ItemLook::Into(*Icon_Type));
    // The picker sends no message when it is first built, so the starting tick comes from the
    // stored selection.
    Check_Box.SetActive(piece.mSuitIndex_ == Manager<ListSelections>().mSelectSuitIndex_);
}

// A ticked cell ignores the click, so the choice can be moved but not taken back. The selection is
// stored before the message goes out, and this cell gets its own tick through that message like
// the others.
void LegendSAComponent::OnClick() {
    if (!mEquipData || Check_Box->IsActiveSelf()) return;
    Manager<ListSelections>().mSelectSuitIndex_ = mEquipData->mSuitIndex_;
    UI_Manager::Refresh(kSuitChosenGroup, std::to_string(mEquipData->mSuitIndex_));
}

// The goal goes first into mSelectedDataList. RecastSuit later appends the two materials, which
// gives the three entries in the order that the result window needs.
void UI_Equip_Recast::InitWithData(std::shared_ptr<BaseEquipmentData> data, EquipGoodPos pos) {
    mGoalData = std::move(data);
    if (mGoalData) mSelectedDataList.push_back(mGoalData);
    mEquipedPos = pos;
}

void UI_Equip_Recast::Init() {
    if (KeloSdk::Instance().HasNotch()) {
        // Lowers the top edge by the notch's allowance and leaves the bottom edge where it is.
        UiRect& rect = UiRect::Of(*Panel_Equip_Recast);
        rect.SetOffsets(rect.OffsetMin(), rect.OffsetMax() - Vec2(0.f, Manager<MainMenuFlags>().mNotchAdaptY_));
    }
    // The code below reads mGoalData without further tests, so a window without a piece closes at
    // once.
    if (!mGoalData) return CloseWindow();
    for (const Handle<Node> position : {Handle<Node>(Equip_Mythical_Pos1), Handle<Node>(Equip_Mythical_Pos2)}) {
        const Handle<ItemEquipForge> slot = ItemEquipForge::CreateItemEquipFromPool(nullptr, -1);
        if (slot) {
            slot->GetNode().SetParent(position, Keep::eLocal);
            slot->GetNode().SetLocalPosition({});
            slot->GetNode().SetActive(false);
        }
        // Added even when the pool gave no cell, so that index 0 stays the first material and
        // index 1 the second.
        mSelectItemList.push_back(slot);
    }
    Btn_Back->OnClick.Add(this, [this] { CloseWindow(); });
    BackKeyControl::GetInstance()->registUIWindow(Handle(&GetNode()), [this] { OnBackKey(); });
    Btn_Clear_Recast->OnClick.Add(this, [this] {
        for (const auto& slot : mSelectItemList)
            if (slot) slot->GetNode().SetActive(false);
        RefreshEvolutionItemState();
    });
    Btn_Clear_Recast.SetActive(false);
    Btn_Recast->OnClick.Add(this, [this] { OnRemake(); });
    for (const Handle<Button> toggle : {Handle<Button>(Btn_Info_Recast), Handle<Button>(Btn_Close_EvolutionRule),
                                        Handle<Button>(Panel_Evolution_Rule)}) {
        toggle->OnClick.Add(this, [this] {
            // A press while the panel is still moving is dropped, so that two animations do not
            // work on it at once.
            if (!isRuleAct) StartRoutine(OprateSuitRuleDes(), "OprateSuitRuleDes");
        });
    }
    Panel_Evolution_Rule.SetActive(false);
    if (const auto group = Panel_Evolution_Rule->GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
    PopupEvolutionRule->SetLocalScale(Vec3(0.f));
    Bg_Input_Num.SetActive(false);
    Panel_Evolution_Optional.SetActive(false);
    Btn_Cancel_Use->OnClick.Add(this, [this] {
        Panel_Evolution_Optional.SetActive(false);
        // Declining the card remakes without it. The -1 tells RecastSuit that no counter came from
        // the server and that it has to count locally.
        if (*SessionFlags::IsUseTcp) {
            SendRemake(false);
        } else {
            StartRoutine(RecastSuit(-1, 0), "RecastSuit");
        }
    });
    Btn_Confirm_Use->OnClick.Add(this, [this] { ShowOptionalUI(); });
    Btn_Close->OnClick.Add(this, [this] { Panel_Evolution_Optional.SetActive(false); });
    Btn_Retrofit_Coupon->OnClick.Add(this, [this] {
        PopupEvolutionChangeAttribution.SetActive(true);
        const int chosen = Manager<ListSelections>().mSelectSuitIndex_;
        if (const auto suit = FindOrEmpty(Running<EquipmentCatalogue>().GetSuitDataDic(), chosen))
            Text_Ab->SetText(Format(mAbSureStr, suit->mName_()));
    });
    Btn_Cancel_Ab->OnClick.Add(this, [this] { PopupEvolutionChangeAttribution.SetActive(false); });
    Btn_Confirm_Ab->OnClick.Add(this, [this] { OnConfirmSuit(); });

    // These texts hold their format until they are first drawn, so the patterns are taken before
    // DrawCores and ShowOptionalUI write figures over them.
    mCountPattern = ItemLook::FormatOf(*Text_Evolution_Count);
    mCouponPattern = ItemLook::FormatOf(*Text_Retrofit_Coupon_Count);
    DrawGoal();
    const auto recipe =
        FindOrEmpty(Running<EquipmentCatalogue>().GetSuitRecastDic(),
                    EquipmentCatalogue::CalculateIndex(mGoalData->mDataTypeIndex_, mGoalData->mDataIndex_));
    if (recipe) {
        OrCostMtCount = recipe->mMtCount;
        CheckCost();
        const auto& first = recipe->mMtEquipList1;
        const auto& second = recipe->mMtEquipList2;
        if (!first.empty() && !second.empty()) {
            DrawMaterialPlaceholder(GetNode(), *first[0], 1);
            DrawMaterialPlaceholder(GetNode(), *second[0], 2);
            mtIndex1 = forge::FuseKey(*first[0]);
            mtIndex2 = forge::FuseKey(*second[0]);
            // The second entry of a list is another kind that fits the same slot, so up to four
            // keys can match.
            if (first.size() > 1 && second.size() > 1) {
                mtIndex1_ = forge::FuseKey(*first[1]);
                mtIndex2_ = forge::FuseKey(*second[1]);
                // The marks live on the bag's shared pieces, not in this window, so leftovers are
                // wiped before the list is shown.
                for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) piece->mForceState_ = 0;
                for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) {
                    // The piece being remade cannot be its own material, even where its kind would
                    // fit.
                    if (piece == mGoalData) continue;
                    const int key = forge::FuseKey(*piece);
                    if (key == mtIndex1 || key == mtIndex1_ || key == mtIndex2 || key == mtIndex2_)
                        MTDataList->push_back(piece);
                }
            }
        }
    }
    MaterialList->SetData(MTDataList);
    Text_Evolution_empty.SetActive(MTDataList->empty());
    // Until both materials are in, the count shows what the recipe asks for.
    DrawCores(OrCostMtCount);

    // Read before a click on Btn_Retrofit_Coupon can replace the format with a finished sentence.
    mAbSureStr = ItemLook::FormatOf(*Text_Ab);
    DrawCounter();
    FitBench();
}

void UI_Equip_Recast::DrawGoal() {
    mGoalItem = ItemEquip::CreateItemEquipFromPool(mGoalData);
    if (mGoalItem) {
        mGoalItem->GetNode().SetParent(*Equip_Ultimate_Pos, Keep::eLocal);
        mGoalItem->GetNode().SetLocalPosition({});
        mGoalItem->SetClickEnable(false);
    }
    Text_Name_Equip_Recast->SetText(mGoalData->mName_());
    if (mGoalData->mSuitIndex_ > 0) {
        Text_Name_Equip_Recast->SetGradient(Color::FromBytes(255, 229, 154), Color::FromBytes(255, 77, 109));
        Text_Name_Equip_Recast->SetGradientEnabled(true);
    } else {
        Text_Name_Equip_Recast->SetGradientEnabled(false);
        Text_Name_Equip_Recast->SetColor(ColorExtension::GetNewColorWithIntValue(
            Running<EquipmentCatalogue>().GetQualityColorByType(mGoalData->mQualityType_)));
    }
}

// Shows the points, how many are missing to the goal, and the cards held. RecastSuit calls it
// again once the counter has moved.
void UI_Equip_Recast::DrawCounter() {
    const int points = Manager<BehaviourOffers>().mRecastTimes_;
    constexpr int goal = BehaviourOffers::mRecastLimitTimes_;
    ItemLook::ShowCount(Text_RetrofitCard_Tips, goal - points);
    Text_RecastNum->SetText(Format("{0}/{1}", points, goal));
    // Divided as floats: in integers, a count from 0 up to just below the goal would give 0 and
    // the bar would stay empty.
    Slider_Recast->SetValue(static_cast<float>(points) / static_cast<float>(goal));
    Text_TMP_RetrofitCardNum->SetText(Counts::CountText(Held(ItemType::eRemakeCard)));
}

bool UI_Equip_Recast::IsFirstSlotKey(int key) const {
    return key == mtIndex1 || key == mtIndex1_;
}

// What is not a first-slot kind goes to the second slot without a further test, so the piece
// should be one from MTDataList. A kind that is listed for both slots lands in the first.
Handle<ItemEquipForge> UI_Equip_Recast::SlotFor(const BaseEquipmentData& piece) const {
    if (mSelectItemList.size() < 2) return nullptr;
    return IsFirstSlotKey(forge::FuseKey(piece)) ? mSelectItemList[0] : mSelectItemList[1];
}

// Replaces whatever the slot held. The cell starts at `from` and glides to the slot's centre.
void UI_Equip_Recast::AddItemToForge(const std::shared_ptr<BaseEquipmentData>& piece, Vec3 from) {
    if (!piece) return;
    const Handle<ItemEquipForge> slot = SlotFor(*piece);
    if (!slot) return;
    slot->InitWithData(piece, -1);
    // Has to be active before the refresh below, since Filled would otherwise call the slot empty.
    slot->GetNode().SetActive(true);
    slot->GetNode().SetPosition(from);
    Tween(this).MoveLocal(Handle(&slot->GetNode()), Vec3(0.f), kFlySeconds).SetEase(Ease::eInOutSine);
    RefreshEvolutionItemState();
}

// Finds the slot by the piece's kind and does not compare the pieces themselves, so it empties
// that slot whichever piece lies there.
void UI_Equip_Recast::RemoveItemFromForge(const std::shared_ptr<BaseEquipmentData>& piece) {
    if (!piece) return;
    if (const Handle<ItemEquipForge> slot = SlotFor(*piece)) slot->GetNode().SetActive(false);
    RefreshEvolutionItemState();
}

void UI_Equip_Recast::RefreshEvolutionItemState() {
    const Piece first = PieceIn(mSelectItemList, 0);
    const Piece second = PieceIn(mSelectItemList, 1);
    if (mGoalItem) {
        // Previews the highest level among the goal and the materials: a goal of 5 with materials
        // of 12 and 8 shows 12.
        int level = 1;
        for (const Piece& piece : {first, second})
            if (piece) level = std::max(level, piece->mLv_);
        mGoalItem->SetLevel(std::max(level, mGoalData->mLv_));
    }
    // One material is enough for Clear, while Remake waits for both in CheckCost.
    Btn_Clear_Recast.SetActive(first || second);
    // The marks are set before the message goes out, so that its listeners find them current.
    forge::SetPairStates(*MTDataList, {first, second}, {mtIndex1, mtIndex1_}, {mtIndex2, mtIndex2_});
    UI_Manager::Refresh("UpdateForceOrRecastUIState");
    CheckCost();
}

void UI_Equip_Recast::FitBench() {
    // Clear and Remake stand at the bench's foot only once a material is in; until then the bench ends under the
    // count of cores, and the counter and the list rise to meet it.
    const Handle<Node> bench = Panel_Equip_Recast ? Panel_Equip_Recast->Find("Recipe") : Handle<Node>();
    const Handle<Node> counter = Panel_Equip_Recast ? Panel_Equip_Recast->Find("Counter") : Handle<Node>();
    const auto list = MaterialList ? MaterialList->GetComponent<UiRect>() : Handle<UiRect>();
    if (!bench || !counter || !list) return;
    // Reads the present state of the buttons, so callers must switch them before they call this.
    const bool buttons = Btn_Clear_Recast->GetNode().IsActiveSelf() || Btn_Recast->GetNode().IsActiveSelf();
    const float height = buttons ? kBenchWithButtons : kBenchBare;
    UiRect::Of(*bench).SetHeight(height);
    UiRect& row = UiRect::Of(*counter);
    const float counterHeight = row.Height();
    // Offsets run downwards from the top as negative numbers. With a counter 100 high and no
    // buttons, it spans from -504 to -604.
    row.SetOffsets({row.OffsetMin().x, -(height + kBenchGap + counterHeight)},
                   {row.OffsetMax().x, -(height + kBenchGap)});
    // The list runs down the page and its frame ends under its last whole row, the rest of a row left as the page's
    // margin under it rather than a bare band inside it.
    const float top = height + 2 * kBenchGap + counterHeight;
    // With a panel 1400 high and `top` at 620, the room is 780; less the padding of 16 it holds 5
    // rows of 130, and the spare 114 becomes the list's bottom offset. One row is kept even where
    // there is no room for it, and the spare then stops at 0.
    const float room = UiRect::Of(*Panel_Equip_Recast).Height() - top;
    const float rows = std::max(1.f, std::floor((room - kListPadding) / kMaterialRow));
    const float spare = std::max(0.f, room - kListPadding - rows * kMaterialRow);
    list->SetOffsets({list->OffsetMin().x, spare}, {list->OffsetMax().x, -top});
}

// Offers Remake for a full pair and prices it. FitBench runs in either case, because the button's
// state has just been set.
void UI_Equip_Recast::CheckCost() {
    const Piece first = PieceIn(mSelectItemList, 0);
    const Piece second = PieceIn(mSelectItemList, 1);
    const bool both = first && second;
    Btn_Recast.SetActive(both);
    FitBench();
    if (!both) return;
    // The price starts from the recipe's count and takes in the quality of both materials.
    // OnRemake tests this stored figure and RecastSuit spends it.
    costMtCount = forge::RemakeCores(OrCostMtCount, first->mQualityType_, second->mQualityType_);
    DrawCores(costMtCount);
}

void UI_Equip_Recast::DrawCores(int need) {
    // Short of cores, the held figure is red, as every other shortfall of the game shows it.
    const int held = Held(ItemType::eEvolution);
    // The red goes on {0}, the held figure, alone. Holding 3 of 10 shows a red 3; holding 10 of 10
    // is not short and keeps the plain pattern.
    Text_Evolution_Count->SetText(
        Format(held < need ? ItemLook::ShortOf(mCountPattern, "{0}") : mCountPattern, held, need));
}

// Tests the connection, the two materials and the cores in turn and stops at the first that fails.
// A player who holds a remake card is then asked whether to use it, and nothing is spent or sent
// until that is answered.
void UI_Equip_Recast::OnRemake() {
    if (!NetManager::CheckNetConnectAndPopTips()) return;
    Tips& tips = Running<Tips>();
    if (!PieceIn(mSelectItemList, 0) || !PieceIn(mSelectItemList, 1)) return void(tips.ShowTips(kPickBothTip));
    if (Held(ItemType::eEvolution) < costMtCount) return void(tips.ShowTips(kNotEnoughCoresTip));
    if (Held(ItemType::eRemakeCard) > 0) {
        Panel_Evolution_Optional.SetActive(true);
        // Puts the panel back to its question, since ShowOptionalUI may have left the picker
        // showing last time.
        PopupEvolutionUseOrNot.SetActive(true);
        PopupEvolutionOptional.SetActive(false);
        PopupEvolutionChangeAttribution.SetActive(false);
        return;
    }
    if (!*SessionFlags::IsUseTcp) return void(StartRoutine(RecastSuit(-1, 0), "RecastSuit"));
    SendRemake(false);
}

void UI_Equip_Recast::SendRemake(bool useCard) {
    const Piece first = PieceIn(mSelectItemList, 0);
    const Piece second = PieceIn(mSelectItemList, 1);
    if (!first || !second) return;
    // The answer can arrive after the window is gone, so the callback tests this handle and holds
    // its own copies of the pieces and the price.
    const Handle<UI_Equip_Recast> self(this);
    // The goal comes first here, as in mSelectedDataList, while the request below names it last.
    const SharedList<BaseEquipmentData> pieces{mGoalData, first, second};
    const int cores = costMtCount;
    PlaneTcpOp::RemakeEquipment(
        {first, second, mGoalData}, mInputIndex, useCard, mEquipedPos,
        [self, useCard, pieces, cores](Piece remade, uint32_t counter, uint32_t cards) {
            // No piece means no remake, and up to here nothing has been spent locally.
            if (!remade) return void(Running<Tips>().ShowTips(Tips::kSilentTip));
            if (useCard) {
                // The server spent the card; this is our copy of that.
                Running<Storage>().ConsumeStorageItem(ItemType::eRemakeCard, 1, true);
                Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eRemakeCard, "use_remakeCard", -1, false,
                                                                  false);
            }
            if (!self) return ApplyRemake(pieces, remade->mSuitIndex_, cores, static_cast<int>(counter), cards != 0);
            // The suit that the server gave replaces the one asked for, so the result window
            // remakes the local piece into the same suit.
            self->mInputIndex = remade->mSuitIndex_;
            self->StartRoutine(self->RecastSuit(static_cast<int>(counter), static_cast<int>(cards)), "RecastSuit");
        });
}

// Opens the suit picker. Its cells are built once; later openings put the choice back to the first
// suit and tell the cells by message.
void UI_Equip_Recast::ShowOptionalUI() {
    PopupEvolutionUseOrNot.SetActive(false);
    PopupEvolutionChangeAttribution.SetActive(false);
    PopupEvolutionOptional.SetActive(true);
    Text_Retrofit_Coupon_Count->SetText(Format(mCouponPattern, Held(ItemType::eRemakeCard)));
    // Suits count from 1; a row of the table without a name is no suit, and is not offered.
    std::vector<int> suits;
    for (const auto& [index, suit] : Running<EquipmentCatalogue>().GetSuitDataDic())
        if (suit && !suit->mNameKey_.empty()) suits.push_back(index);
    const int first = suits.empty() ? 1 : suits.front();
    Manager<ListSelections>().mSelectSuitIndex_ = first;
    if (mIsInit_) {
        UI_Manager::Refresh(kSuitChosenGroup, std::to_string(first));
        return;
    }
    mIsInit_ = true;
    for (const int k : suits) {
        // A sample of the goal's kind that wears suit k, made for display and not added to the bag
        // here.
        auto record = std::dynamic_pointer_cast<BaseEquipmentData>(
            Storage::CreateBaseItem(mGoalData->mDataTypeIndex_, mGoalData->mDataIndex_, 1));
        if (!record) continue;
        record->mSuitIndex_ = k;
        // The template serves the first suit and is copied for the others, so five suits need four
        // copies.
        Handle<LegendSAComponent> cell = *Legend;
        if (k != first) {
            const Handle<Node> copy = Instantiate(Legend->GetNode(), Legend->GetNode().Parent());
            if (copy) copy->SetName(Format("Legend_{0}", k));
            cell = copy ? copy->GetComponent<LegendSAComponent>() : nullptr;
        }
        if (!cell) continue;
        cell->mEquipData = std::move(record);
        cell->GetNode().SetActive(true);
        mLegends.push_back(cell);
    }
}

void UI_Equip_Recast::OnConfirmSuit() {
    Panel_Evolution_Optional.SetActive(false);
    // Stored before sending, since SendRemake passes mInputIndex on as the suit that is wanted.
    mInputIndex = Manager<ListSelections>().mSelectSuitIndex_;
    // A card is always spent through the server, which keeps the count of cards.
    SendRemake(true);
}

// Carries out a remake. A counter of 0 or more is the server's new total, and `cards` is then
// non-zero if a card was won; a negative counter lets AdvanceRemakeCounter work out both from the
// materials' qualities. The routine waits for the result and reward windows to close before it
// closes this one.
Routine UI_Equip_Recast::RecastSuit(int counter, int cards) {
    BehaviourOffers& offers = Manager<BehaviourOffers>();
    const Piece first = PieceIn(mSelectItemList, 0);
    const Piece second = PieceIn(mSelectItemList, 1);
    // Tested again, because the slots may have changed while the answer was on its way.
    if (!first || !second) co_return;
    bool wonCard = false;
    if (counter >= 0) {
        offers.mRecastTimes_ = counter;
        wonCard = cards != 0;
    } else {
        const forge::RemakeCount count =
            forge::AdvanceRemakeCounter(offers.mRecastTimes_, first->mQualityType_, second->mQualityType_);
        offers.mRecastTimes_ = count.points;
        wonCard = count.wonCard;
    }
    SaveSection(ArchiveSection::eUserProperties);
    DrawCounter();

    const Handle<UI_Equip_Forge_Pop> pop =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Forge_Pop>(UI_Equip_Forge_Pop::kName);
    if (pop) {
        // Spent only if the result window opened, because that window performs the remake and the
        // two belong together.
        Running<Storage>().ConsumeStorageItem(ItemType::eEvolution, costMtCount, true);
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eEvolution, "randSuit", -costMtCount, false, false);
        mSelectedDataList.push_back(first);
        mSelectedDataList.push_back(second);
        // Has to precede InitWithData, which performs the remake at once and needs the suit by
        // then. The tag is what turns kEvolution into a remake.
        pop->SetSuitTag(mInputIndex);
        pop->InitWithData(mSelectedDataList, UI_Equip_Forge_Pop::kEvolution, false);
        // The materials are gone; their slots show nothing.
        for (const auto& slot : mSelectItemList)
            if (slot) slot->GetNode().SetActive(false);
    }
    co_await NextFrame();
    // The piece's detail window is removed here and opened afresh below, once the remake has been
    // shown.
    UI_Manager::GetInstance()->RemoveWindowByName(UILayer::kPopUp, UI_Equip_Popup::kName, true);
    UI_Manager::Refresh("UpdateEquipUI");
    if (pop) co_await UntilDestroyed(pop);
    if (wonCard) {
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(ItemType::eRemakeCard, "recast_get_remakeCard", 1, false,
                                                          false);
        const auto card = Storage::CreateBaseItem(kItemTable, static_cast<int>(ItemType::eRemakeCard), 1);
        const auto got = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_GotItem>(UI_GotItem::NAME);
        if (got && card) {
            got->InitWithData(card, false, "get_remakeCard");
            co_await UntilDestroyed(got);
        } else if (card) {
            // Without a reward window to hand the card to, it goes straight into storage.
            Running<Storage>().AddBaseItemToStorage(card, true);
        }
    }
    // The piece's window comes back over the goods that the remake returned only once they have been seen.
    while (const auto returned = UI_Manager::Find<UI_GotItem>()) co_await UntilDestroyed(returned);
    // Opened unless it is already there, on the same goal piece, which the remake has changed in
    // place.
    if (!UI_Manager::GetInstance()->GetWindow(UI_Equip_Popup::kName, UILayer::kPopUp)) {
        if (const auto detail =
                UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Equip_Popup>(UI_Equip_Popup::kName))
            detail->InitWithData(mGoalData, mEquipedPos);
    }
    CloseWindow();
}

// isRuleAct stays set for the whole animation, and both the toggle buttons and the back key
// respect it. The same routine opens and closes the panel.
Routine UI_Equip_Recast::OprateSuitRuleDes() {
    isRuleAct = true;
    co_await ToggleRulePanel(*this, Panel_Evolution_Rule, Btn_Close_EvolutionRule, PopupEvolutionRule);
    isRuleAct = false;
}

// Ignored during the animation. With the rules open it closes them first, and a further press then
// closes the window.
void UI_Equip_Recast::OnBackKey() {
    if (isRuleAct) return;
    if (Panel_Evolution_Rule->GetNode().IsActiveSelf())
        return void(StartRoutine(OprateSuitRuleDes(), "OprateSuitRuleDes"));
    CloseWindow();
}

void UI_Equip_Recast::CloseWindow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    Close();
}

void UI_Equip_Recast::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(Handle(&GetNode()));
    for (const auto& slot : mSelectItemList)
        if (slot) slot->PoolStore();
    if (mGoalItem) mGoalItem->PoolStore();
    // The bag is asked for only while a manager exists. Its pieces outlive this window and would
    // otherwise keep the marks set here.
    if (HasManager())
        for (const Piece& piece : Running<EquipmentBag>().GetAllEquipmentList()) piece->mForceState_ = 0;
    UI_WindowBase::OnDisposed();
}

REGISTER_CLASS(LegendSAComponent, Component);
REGISTER_CLASS(UI_Equip_Recast, UI_WindowBase);
