/*
 * Runs a timed sale of three places, the third being either a fixed pack or one the player puts
 * together from equipment. Init reads the current tier from UserDistinctOffer and then draws the
 * packs, and without a tier it draws nothing. The player's own pack lives in UD_SelectedEquipDic_,
 * which maps a slot key to a position in mDataList and a count, and is saved after each change.
 * Such a change also recomputes the bonus gems and the pay id. Slot cells reach the window through
 * UI_Manager messages, not directly.
 */
#include "ui/shop/offers/UI_OfferGift_FlashSale.h"

#include <cmath>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PilotData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/animation/tween/Tween.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/layout/GridLayout.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/FlashSaleChoice.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/IdleGold.h"
#include "game/sync/OfferLists.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/OfferSections.h"
#include "tables/SelfShop.h"
#include "ui/hangar/UI_Material_Popup.h"
#include "ui/hangar/fleet/UI_Pilot_Upgrade.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"
#include "ui/widgets/lists/EquipmentListSources.h"

namespace {

constexpr int kPilotTable = 58;
constexpr int kCandidateRow = 1;
constexpr int kThreePackNeed = 4;
constexpr int kSlotsFullTip = 150;
constexpr int kPiecesFullTip = 151;
constexpr std::string_view kAddSlotText = "FlashSale_AddSlot";
constexpr int kFirstCustomPack = static_cast<int>(ChargeType::eFlashSaleOffer1);
constexpr int kLastCustomPack = static_cast<int>(ChargeType::eFlashSaleOffer40);
constexpr int kGoldStepHours = 36;
constexpr int kPilotMaterialFirst = 62;
constexpr int kPilotMaterialLast = 68;
/// A lone good's cell: its tile and the line of its name under it.
constexpr Vec2 kLoneGoodCell{184.f, 222.f};

UserDistinctOffer& State() {
    return Manager<UserDistinctOffer>();
}

/// Whether the payment is of one of the packs that the player puts together, which take the third place.
bool IsCustomPack(int payId) {
    const int type = offer::ChargeTypeOf(payId);
    return type >= kFirstCustomPack && type <= kLastCustomPack;
}

int64_t NowS() {
    return Calendar::GetTimeStamp(false);
}

// Both ends belong to the range, so tables 2, 3, 4 and 5 pass. InitSelfServiceGift uses this to
// keep other goods out of the candidates.
bool IsEquipmentTable(int table) {
    return table >= 2 && table <= 5;
}

void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

// Counts pieces, not slots: two slots holding 3 and 1 give 4. The bonus gems, the pay id and the
// limit on pieces all rest on this sum.
int SlotTotal() {
    int total = 0;
    for (const auto& [key, slot] : State().UD_SelectedEquipDic_) total += slot.count;
    return total;
}

// Gives null both for a null reward and for one that is not an ItemData, so one test covers the
// two cases.
std::shared_ptr<ItemData> AsItem(const std::shared_ptr<BaseItemData>& reward) {
    return std::dynamic_pointer_cast<ItemData>(reward);
}

/// Adds to the list's first item of the kind, or appends the item.
void Merge(SharedList<BaseItemData>& rewards, const std::shared_ptr<ItemData>& item) {
    for (const auto& reward : rewards) {
        if (const auto held = AsItem(reward); held && held->mItemType_ == item->mItemType_) {
            held->mCount_ += item->mCount_;
            return;
        }
    }
    rewards.push_back(item);
}

}  // namespace

// Gold.

int UI_OfferGift_FlashSale::CalculateGoldCount(int hour) {
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    // A step is based on the middle one of three gold packs, so any other number of packs yields
    // 0.
    if (packs.size() != 3) return 0;
    const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    // With a rate of 10 and a middle pack of 5000, a step is 5000 + 11 * 36 * 60 = 28760.
    const int perStep = packs[1]->mCount + static_cast<int>(std::ceil((rate + 1.f) * kGoldStepHours * 60.f));
    // The integer division pays whole steps: 72 hours give 2 of them, 71 give 1, and anything
    // below 36 gives no gold.
    return perStep * (hour / kGoldStepHours);
}

// From 10000 up the count is cut down to a whole ten thousand, so 57520 becomes 50000. Below that
// it goes to the nearest thousand with halves rounded up: 2499 becomes 2000 and 9500 becomes
// 10000. The lower bound turns 300, and even 0, into 1000.
int UI_OfferGift_FlashSale::RegularGoldCount(int goldCount) {
    if (goldCount >= 10000) return goldCount / 10000 * 10000;
    const int rounded = goldCount / 1000 * 1000 + (goldCount % 1000 >= 500 ? 1000 : 0);
    return std::max(rounded, 1000);
}

// Builds the list in the order pilot, gold, gems, goods, and DrawPack lays out the tiles in that
// order. The same list is what the buy button passes on, so the shown and the requested rewards
// agree.
SharedList<BaseItemData> UI_OfferGift_FlashSale::RewardsOf(const KAC& pack) {
    SharedList<BaseItemData> rewards;
    // The pilot index is counted from one, with 0 for no pilot: 1 stands for row 0 and 3 for row
    // 2.
    if (pack.pilotindex() != 0) {
        if (auto pilot = Storage::CreateBaseItem(kPilotTable, static_cast<int>(pack.pilotindex()) - 1, 1))
            rewards.push_back(std::move(pilot));
    }
    // The gold field holds hours, not coins, and CalculateGoldCount turns them into an amount.
    if (pack.gold() != 0) {
        if (auto gold = ItemData::CreateGoldItem(CalculateGoldCount(static_cast<int>(pack.gold()))))
            rewards.push_back(std::move(gold));
    }
    if (pack.diamond() != 0) {
        if (auto gems = ItemData::CreateDiamondItem(static_cast<int>(pack.diamond())))
            rewards.push_back(std::move(gems));
    }
    for (const GoodsItem& goods : pack.goods()) {
        const auto item = ItemConverters::ConvertFrom(goods);
        if (!item) continue;
        if (item->mItemType_ == ItemType::eGold) {
            // A gold good carries hours in its count as well. It has to be converted before Merge,
            // or hours would be added to coins.
            item->mCount_ = CalculateGoldCount(item->mCount_);
            Merge(rewards, item);
        } else if (item->mItemType_ == ItemType::eDiamond) {
            Merge(rewards, item);
        } else {
            rewards.push_back(item);
        }
    }
    // Rounding waits until all gold has been merged. Two parts of 57520 make 115040 and end as
    // 110000, whereas rounding each part first would give 100000.
    for (const auto& reward : rewards) {
        if (const auto item = AsItem(reward); item && item->mItemType_ == ItemType::eGold)
            item->mCount_ = RegularGoldCount(item->mCount_);
    }
    return rewards;
}

// The window.

void UI_OfferGift_FlashSale::Init() {
    if (Btn_Close)
        Btn_Close->OnClick.Add(this, [this] {
            // isRuleAct is set while the selection panel opens or closes, and the window must not
            // go away in the middle of that.
            if (!isRuleAct) Close(true);
        });
    // The back key deals with the front layer first: an open selection panel is closed, and the
    // window goes at a later press. The handle makes the action harmless once the window is gone.
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [self = Handle<UI_OfferGift_FlashSale>(this)] {
        if (!self || self->isRuleAct) return;
        if (self->Selected_Custom && self->Selected_Custom->GetNode().IsActiveSelf()) return self->OprateSelectUI();
        self->Close(true);
    });
    // Has to come before InitUI, which returns at once when no tier has been found.
    CheckLocalData();
    InitUI();
}

void UI_OfferGift_FlashSale::CheckLocalData() {
    // Cleared first, so that each early return below leaves no tier, and InitUI and OnPaid then do
    // nothing. The first index is checked against the offer list here, while the second is handed
    // to Tier unchecked apart from its sign.
    mThreeData = nullptr;
    const UserDistinctOffer& state = State();
    const auto& list = Running<OfferLists>().mUserDistinctGiftsList;
    if (state.UD_RecordIndex1_ < 0 || state.UD_RecordIndex2_ < 0) return;
    if (static_cast<size_t>(state.UD_RecordIndex1_) >= list.size() || !list[state.UD_RecordIndex1_]) return;
    mThreeData = FlashSaleChoice::Tier(*list[state.UD_RecordIndex1_], state.UD_RecordIndex2_);
}

// Decides whether the third place is a fixed pack. Drawing, booking a purchase and closing after
// the last purchase all ask this method, so that they agree on the layout.
bool UI_OfferGift_FlashSale::IsThreePackLayout() const {
    return IsIOS || State().UD_RecordIndex1_ == kThreePackNeed;
}

void UI_OfferGift_FlashSale::InitUI() {
    if (!mThreeData) return;
    Listen("CheckUserDistintData", [this] { Close(true); });
    Listen("PaymentResultWithPayload", [this](const std::string& payId) { OnPaid(payId); });
    if (FlashSale_Item) FlashSale_Item->SetActive(false);
    DrawPack(1, mThreeData->has_giftpack1() ? &mThreeData->giftpack1() : nullptr);
    DrawPack(2, mThreeData->has_giftpack2() ? &mThreeData->giftpack2() : nullptr);
    if (IsThreePackLayout()) {
        SetShown(Img_FS_1.Get(), false);
        SetShown(Img_FS_2.Get(), false);
        SetShown(FlashSale_3.Get(), true);
        SetShown(FlashSale_4.Get(), false);
        DrawPack(3, mThreeData->has_giftpack3() ? &mThreeData->giftpack3() : nullptr);
    } else {
        InitSelfServiceGift();
    }
    // Comes last because it covers what is already bought, and because it may close the window
    // straight away when all three packs are.
    RefreshUI();
}

void UI_OfferGift_FlashSale::DrawPack(int number, const KAC* pack) {
    if (!pack) return;
    const auto product = Running<ChargePoints>().GetChargeInfoByPayId(static_cast<int>(pack->payid()));
    // Without a product for the pay id the pack gets no price, no tiles and no buy handler.
    if (!product) return;
    Text* price = number == 1 ? Text_Price_1.Get() : number == 2 ? Text_Price_2.Get() : Text_Price_3.Get();
    Button* buy = number == 1 ? Btn_Buy_1.Get() : number == 2 ? Btn_Buy_2.Get() : Btn_Buy_3.Get();
    Node* list = number == 1 ? ItemList_1.Get() : number == 2 ? ItemList_2.Get() : ItemList_3.Get();
    // Any number other than 1 or 2 means the third place. The list is a member rather than a local
    // because the buy handler keeps a reference to it and reads it at the tap, long after this
    // call has returned.
    SharedList<BaseItemData>& rewards = number == 1 ? itemDataList1 : number == 2 ? itemDataList2 : itemDataList3;
    if (price) price->SetText(product->price_real);
    rewards = RewardsOf(*pack);
    const int payId = static_cast<int>(pack->payid());
    if (buy)
        buy->OnClick.Add(this, [payId, &rewards] { offer::BuyWithRewards(payId, rewards, offer::IndexField::ePilot); });
    if (!list || !FlashSale_Item) return;
    // A pack of one good shows it on a larger tile, so that its column is not left half empty.
    if (const auto grid = list->GetComponent<GridLayout>(); grid && rewards.size() == 1)
        grid->SetCellSize(kLoneGoodCell);
    for (const auto& reward : rewards) {
        const Handle<Node> copy = Instantiate(*FlashSale_Item, list);
        copy->SetActive(true);
        if (const auto cell = copy->GetComponent<FlashSale_ItemSAComponent>()) cell->InitWithData(reward, number);
    }
}

void UI_OfferGift_FlashSale::InitSelfServiceGift() {
    SetShown(FlashSale_3.Get(), false);
    SetShown(FlashSale_4.Get(), true);
    if (Selected_Custom) {
        // Zero alpha here and zero scale below are the values from which OprateSelectUI animates
        // the panel open.
        if (const auto group = Selected_Custom->GetNode().GetComponent<CanvasGroup>()) group->SetAlpha(0.f);
        Selected_Custom->GetNode().SetActive(false);
    }
    if (Bg_SelectItem) Bg_SelectItem->GetNode().SetLocalScale(Vec3(0.f));
    mDataList->clear();
    const auto& slots = State().UD_SelectedEquipDic_;
    for (const DataLinkList& link : Links(tables::SelfShop::kTable, kCandidateRow)) {
        if (!IsEquipmentTable(link.table)) continue;
        auto piece = BaseItemData::CreateBaseItem<BaseEquipmentData>(link.table, link.row);
        if (!piece) continue;
        piece->mCount_ = 1;
        // Taken before the piece is appended, so skipped links use up no position: if the second
        // of three links is not equipment, the third gets position 1. The slots refer to pieces by
        // this position, so changing the filter or the order of the links would make kept slots
        // point at other pieces.
        const int position = static_cast<int>(mDataList->size());
        for (const auto& [key, slot] : slots) {
            // Marks a candidate that already fills a slot, so that the list starts out in step
            // with the kept choice.
            if (slot.index == position) piece->mForceState_ = 1;
        }
        mDataList->push_back(std::move(piece));
    }
    if (!mDataList->empty() && Bg_SelectItem) Bg_SelectItem->SetData(mDataList);
    Listen("FlashSale_RefreshExtraGem", [this] { RefreshExtraDiamondAndPayment(); });
    Listen("FlashSale_OpenSelecUI", [this] { OprateSelectUI(); });
    if (Btn_Close_Select) Btn_Close_Select->OnClick.Add(this, [this] { OprateSelectUI(); });
    if (Selected_Custom) Selected_Custom->OnClick.Add(this, [this](const PointerEvent&) { OprateSelectUI(); });
    if (Btn_Buy_4) Btn_Buy_4->OnClick.Add(this, [this] { BuyCustom(); });
    mSelectedItems.clear();
    if (FlashSaleSelectCell) {
        // The template itself serves as slot 0, which is why copying starts at 1.
        // mSelectedItems[key] is thus the cell of slot key, as RefreshSelectedItems expects.
        mSelectedItems.push_back(FlashSaleSelectCell->GetComponent<FlashSaleSelectCellSAComponent>());
        for (int slot = 1; slot < kMostSlots; ++slot) {
            const Handle<Node> copy =
                Instantiate(*FlashSaleSelectCell,
                            SelectItemGrop ? Handle<Node>(SelectItemGrop.Get()) : FlashSaleSelectCell->Parent());
            copy->SetName(Format("FlashSaleSelectCell{0}", slot));
            mSelectedItems.push_back(copy->GetComponent<FlashSaleSelectCellSAComponent>());
        }
    }
    RefreshSelectedItems();
}

void UI_OfferGift_FlashSale::RefreshSelectedItems() {
    const auto& slots = State().UD_SelectedEquipDic_;
    for (int key = 0; key < static_cast<int>(mSelectedItems.size()); ++key) {
        const auto& cell = mSelectedItems[static_cast<size_t>(key)];
        if (!cell) continue;
        const auto* slot = slots.TryGet(key);
        // A free key empties its cell, and the -1 makes the cell's plus and minus do nothing. A
        // slot whose position lies outside the candidates leaves its cell as it was.
        if (!slot) {
            cell->RefreshUI(nullptr, -1);
        } else if (slot->index >= 0 && static_cast<size_t>(slot->index) < mDataList->size()) {
            cell->RefreshUI((*mDataList)[static_cast<size_t>(slot->index)], key);
        }
    }
    // The names under the row's tiles speak in one size, the size at which the longest fits its cell.
    std::vector<Handle<Text>> names;
    for (const auto& cell : mSelectedItems)
        if (cell && cell->Text_Name) names.emplace_back(cell->Text_Name.Get());
    button_look::EvenSizes(names);
    RefreshExtraDiamondAndPayment();
}

void UI_OfferGift_FlashSale::RefreshExtraDiamondAndPayment() {
    const int total = SlotTotal();
    extraGemCount = total * kGemsAPiece;
    if (Text_Extra_Gift)
        Text_Extra_Gift->SetText(Format(ItemLook::CountedFormatOf(Text_Extra_Gift, extraGemCount), extraGemCount));
    SetShown(Btn_Buy_4 ? &Btn_Buy_4->GetNode() : nullptr, total > 0);
    SetShown(Text_ChooseEquipment.Get(), total == 0);
    // With no pieces the prompt has replaced the buy button, and the sum below would give the
    // charge type just under the custom range.
    if (total <= 0) return;
    // The charge type follows the number of pieces: one piece takes kFirstCustomPack itself, and
    // five take the type four above it.
    const auto product =
        Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(kFirstCustomPack - 1 + total));
    // Zero stands for a missing product, and BuyCustom refuses it.
    mSSGiftPayId = product ? product->payID : 0;
    if (product && Text_Price_4) Text_Price_4->SetText(product->price_real);
}

// Matches by table and row, since the piece passed in may be another object than the candidate. A
// piece that is not found gets the list's size, one past the last position, which
// RefreshSelectedItems and BuyCustom skip with their range checks.
int UI_OfferGift_FlashSale::CandidateIndexOf(const BaseEquipmentData& piece) const {
    for (size_t i = 0; i < mDataList->size(); ++i) {
        const auto& candidate = (*mDataList)[i];
        if (candidate->mDataTypeIndex_ == piece.mDataTypeIndex_ && candidate->mDataIndex_ == piece.mDataIndex_)
            return static_cast<int>(i);
    }
    return static_cast<int>(mDataList->size());
}

void UI_OfferGift_FlashSale::SaveSlots() const {
    OfferSections::SaveUserDistinctData(CurrentArchive(), true);
}

// Both limits are tested before anything is changed, so false means that the slots are as they
// were. A new slot starts with one piece, and the count grows later through the cell's plus
// button.
bool UI_OfferGift_FlashSale::OnSelectEquipment(const std::shared_ptr<BaseEquipmentData>& piece) {
    auto& slots = State().UD_SelectedEquipDic_;
    if (!piece) return false;
    if (slots.size() >= kMostSlots) {
        Running<Tips>().ShowTips(kSlotsFullTip);
        return false;
    }
    if (SlotTotal() > kMostPieces - 1) {
        Running<Tips>().ShowTips(kPiecesFullTip);
        return false;
    }
    const int index = CandidateIndexOf(*piece);
    // Takes the lowest free key. If slots 0, 1 and 2 were filled and 1 was given up, the next
    // piece goes to 1 while the others keep their cells.
    for (int key = 0; key < kMostSlots; ++key) {
        if (slots.contains(key)) continue;
        slots[key] = {.index = index, .count = 1};
        break;
    }
    SaveSlots();
    RefreshSelectedItems();
    return true;
}

void UI_OfferGift_FlashSale::OnUnSelectEquipment(const std::shared_ptr<BaseEquipmentData>& piece) {
    if (!piece) return;
    auto& slots = State().UD_SelectedEquipDic_;
    const int index = CandidateIndexOf(*piece);
    for (auto entry = slots.begin(); entry != slots.end(); ++entry) {
        if (entry->second.index != index) continue;
        // The loop has to stop here, because the iterator no longer refers to a slot. The
        // remaining keys are not moved up, so a gap may stay in the row.
        slots.erase(entry);
        break;
    }
    SaveSlots();
    RefreshSelectedItems();
}

void UI_OfferGift_FlashSale::BuyCustom() const {
    if (mSSGiftPayId <= 0) return;
    SharedList<BaseItemData> pieces;
    for (const auto& [key, slot] : State().UD_SelectedEquipDic_) {
        if (slot.index < 0 || static_cast<size_t>(slot.index) >= mDataList->size()) continue;
        const auto& candidate = (*mDataList)[static_cast<size_t>(slot.index)];
        // A new piece is made for the payment, so the chosen count is set on it and the candidate
        // in the list keeps its count of 1.
        if (auto piece =
                BaseItemData::CreateBaseItem<BaseEquipmentData>(candidate->mDataTypeIndex_, candidate->mDataIndex_)) {
            piece->mCount_ = slot.count;
            pieces.push_back(std::move(piece));
        }
    }
    // Only the pieces and the bonus gems: the server sells nothing else under these pay ids.
    PaymentItems payload = offer::PayloadOf(pieces);
    payload.set_gold(0);
    payload.clear_goods();
    payload.set_diamond(static_cast<uint32_t>(extraGemCount));
    offer::BuyWithPayload(mSSGiftPayId, payload);
}

void UI_OfferGift_FlashSale::RefreshUI() {
    const int bits = State().UD_BoughtIndexBit_;
    // One bit for each place: a value of 5 means that the first and third packs are bought and the
    // second is not.
    const bool a = bits & 1, b = bits & 2, c = bits & 4;
    const bool threePacks = IsThreePackLayout();
    // With the player's own pack in the third place, the window does not close here and the third
    // bit is not drawn.
    if (a && b && c && threePacks) {
        Close(true);
        UI_Manager::Refresh("CheckUserDistintData");
        return;
    }
    const auto mark = [](bool bought, Button* buy, Node* badge, Node* cover) {
        SetShown(badge, bought);
        SetShown(cover, bought);
        if (buy) buy->GetNode().SetActive(!bought);
    };
    mark(a, Btn_Buy_1.Get(), Btn_Buyed1.Get(), Mask_1.Get());
    mark(b, Btn_Buy_2.Get(), Btn_Buyed2.Get(), Mask_2.Get());
    if (threePacks) mark(c, Btn_Buy_3.Get(), Btn_Buyed3.Get(), Mask_3.Get());
}

void UI_OfferGift_FlashSale::OnPaid(const std::string& text) {
    if (!mThreeData) return;
    // The purchase road has marked the pack already; marking it again changes nothing.
    const int payId = offer::LenientPayId(text);
    // When the booking is turned down there is nothing to redraw. Otherwise RefreshUI covers the
    // pack and may close the window if it was the last one.
    if (!FlashSaleChoice::BookPurchase(payId, IsThreePackLayout(), IsCustomPack(payId))) return;
    RefreshUI();
}

void UI_OfferGift_FlashSale::OprateSelectUI() {
    // The method is a toggle, so a second call during the animation is dropped. Otherwise two
    // tweens would pull the same panel in opposite directions.
    if (isRuleAct || !Selected_Custom) return;
    isRuleAct = true;
    if (Btn_Close_Select) Btn_Close_Select->SetEnabled(false);
    Selected_Custom->SetEnabled(false);
    Node& panel = Selected_Custom->GetNode();
    const Handle<CanvasGroup> group = panel.GetComponent<CanvasGroup>();
    const Handle<Node> list = Bg_SelectItem ? Handle<Node>(&Bg_SelectItem->GetNode()) : Handle<Node>();
    // Ends both animations by lifting the lock and enabling the taps again. Without it the window
    // would ignore its close button and the back key. The handle is tested because the window may
    // be gone by the time the tween completes.
    const auto done = [self = Handle<UI_OfferGift_FlashSale>(this)] {
        if (!self) return;
        self->isRuleAct = false;
        if (self->Btn_Close_Select) self->Btn_Close_Select->SetEnabled(true);
        if (self->Selected_Custom) self->Selected_Custom->SetEnabled(true);
    };
    if (!panel.IsActiveSelf()) {
        // On opening, the panel is switched on before the tween so that the fade can be seen. On
        // closing it is switched off in the completion, after the fade, and that state tells the
        // next call which way to go.
        panel.SetActive(true);
        Tween(this)
            .Append(group ? Tween(this).Fade(group, 1.f, 0.2f) : Tween())
            .Join(list ? Tween(this).Scale(list, 1.f, 0.25f).SetEase(Ease::eOutBack) : Tween())
            .OnComplete(done);
        return;
    }
    Tween(this)
        .Append(group ? Tween(this).Fade(group, 0.f, 0.2f) : Tween())
        .Join(list ? Tween(this).Scale(list, 0.f, 0.2f).SetEase(Ease::eInBack) : Tween())
        .OnComplete([done, panel = Handle<Node>(&panel)] {
            if (panel) panel->SetActive(false);
            done();
        });
}

void UI_OfferGift_FlashSale::Update() {
    if (!updateTimeInterval.Tick(Time::Delta())) return;
    const auto text = offer::CountDownText(State().UD_RecordTimestamp_, FlashSaleChoice::kOfferSeconds, NowS());
    // An empty result means that no time is left to show, and it closes the window.
    if (!text) return Close(true);
    if (Text_RemainingTime) Text_RemainingTime->SetText(*text);
}

// A reward of a pack.

std::string FlashSale_ItemSAComponent::CountText(const BaseItemData& reward) {
    const auto* item = dynamic_cast<const ItemData*>(&reward);
    const int count = reward.mCount_;
    // Gold turns to the thousands form from 10000 up, so 9999 still reads "x9999". Other rewards
    // keep their digits whatever the count.
    if (item && item->mItemType_ == ItemType::eGold && count > 9999) return Calendar::InThousands(count);
    // The sale's own fixed form: the bare digits after the mark ("x9999"), not the language's grouped count.
    return Format("x{0}", count);
}

void FlashSale_ItemSAComponent::OnStart() {
    SetShown(ImgBg1.Get(), false);
    SetShown(ImgBg2.Get(), false);
    SetShown(ImgBg3.Get(), true);
    if (Btn_Info) Btn_Info->OnClick.Add(this, [this] { OpenDetail(); });
}

void FlashSale_ItemSAComponent::OpenDetail() const {
    if (!mData) return;
    const auto windows = UI_Manager::GetInstance();
    // A pilot opens the upgrade window in its show-only form, and an item opens the material
    // popup. A tap on any other kind of reward does nothing.
    if (mData->mBaseItemType_ == BaseItemType::ePilotItem) {
        const auto pilot = Running<Roster>().GetCurPilotDataByType(static_cast<PilotType>(mData->mDataIndex_));
        if (!pilot) return;
        if (const auto window = windows->CreateAndAddWindowByName<UI_Pilot_Upgrade>(UI_Pilot_Upgrade::kName)) {
            window->InitWithData(pilot);
            window->InitUIOnlyShow();
        }
    } else if (mData->mBaseItemType_ == BaseItemType::eItem) {
        if (const auto popup = windows->CreateAndAddWindowByName<UI_Material_Popup>(UI_Material_Popup::kName))
            popup->InitWithData(mData, true);
    }
}

void FlashSale_ItemSAComponent::InitWithData(std::shared_ptr<BaseItemData> reward, int index) {
    mData = std::move(reward);
    mIndex = index;
    if (!mData) return;
    if (Text_Name) Text_Name->SetText(mData->mName_());
    // A pilot is drawn without a count, in its own larger picture, and the whole tile is scaled
    // up. Returning here keeps the item drawing below from undoing that.
    if (mData->mBaseItemType_ == BaseItemType::ePilotItem) {
        SetShown(PilotMtTip.Get(), false);
        if (Icon_Item) Icon_Item->GetNode().SetActive(false);
        SetShown(Text_Count ? &Text_Count->GetNode() : nullptr, false);
        if (Icon_Pilot) {
            Icon_Pilot->GetNode().SetActive(true);
            mData->GetIcon(ItemLook::Into(Icon_Pilot));
        }
        GetNode().SetLocalScale(Vec3(1.2f));
        return;
    }
    const auto item = AsItem(mData);
    // A reward that is neither a pilot nor an item shows just its name.
    if (!item) return;
    SetShown(Img_Light.Get(), false);
    const int type = static_cast<int>(item->mItemType_);
    // Types 62 to 68 borrow the pilot picture, so the ordinary icon is hidden for them. The other
    // branch does the reverse, and the two pictures are not shown together.
    if (type >= kPilotMaterialFirst && type <= kPilotMaterialLast) {
        if (Icon_Item) Icon_Item->GetNode().SetActive(false);
        if (Icon_Pilot) {
            Icon_Pilot->GetNode().SetActive(true);
            if (Manager<SessionFlags>().mStyleTag_) {
                item->GetIconEN(ItemLook::Into(Icon_Pilot));
            } else {
                item->GetIcon(ItemLook::Into(Icon_Pilot));
            }
        }
    } else {
        if (Icon_Pilot) Icon_Pilot->GetNode().SetActive(false);
        SetShown(PilotMtTip.Get(), false);
        if (Icon_Item) {
            ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*item));
            item->GetIcon(ItemLook::Into(Icon_Item));
        }
    }
    if (Text_Count) Text_Count->SetText(CountText(*item));
}

void FlashSale_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ FlashSale_ItemSAComponent:]{0}", text);
}

// A slot of the player's own pack.

std::string FlashSaleSelectCellSAComponent::CopiesText(int count) {
    // Copies of the piece, counted as every tile of goods counts them.
    return Counts::TileCountText(count);
}

void FlashSaleSelectCellSAComponent::OnStart() {
    // The cell does not know its window, so it asks by message for the candidate list to be opened
    // or closed.
    if (Bg_Select) Bg_Select->OnClick.Add(this, [] { UI_Manager::Refresh("FlashSale_OpenSelecUI"); });
    if (Btn_Minus) Btn_Minus->OnClick.Add(this, [this] { ChangeCount(-1); });
    if (Btn_Plus) Btn_Plus->OnClick.Add(this, [this] { ChangeCount(+1); });
}

void FlashSaleSelectCellSAComponent::RefreshUI(const std::shared_ptr<BaseEquipmentData>& piece, int key) {
    // Stored before the test for an empty slot, so that a cell which has just been emptied holds
    // -1 and ChangeCount finds no slot for it.
    mKeyIndex = key;
    // Each name is measured from the layout's own size again, whatever size its row last gave it.
    if (Text_Name) {
        // The size is remembered at the first draw, before RefreshSelectedItems evens out the row.
        // Reading it later would take an already adjusted size for the layout's own.
        if (!mNameSize_) mNameSize_ = Text_Name->FontSize();
        Text_Name->SetFontSize(*mNameSize_);
    }
    const auto* slot = key < 0 ? nullptr : State().UD_SelectedEquipDic_.TryGet(key);
    // An empty slot has nothing to count: only its "+" shows, which opens the list.
    const bool filled = slot && piece;
    for (Node* part : {Btn_Minus ? &Btn_Minus->GetNode() : nullptr, Btn_Plus ? &Btn_Plus->GetNode() : nullptr,
                       Text_Count ? &Text_Count->GetNode() : nullptr})
        SetShown(part, filled);
    if (!filled) {
        if (Text_Count) Text_Count->SetText("0");
        if (Text_Name) Text_Name->SetText(Localizer::Get(kAddSlotText));
        SetShown(Equip.Get(), false);
        return;
    }
    if (Text_Count) Text_Count->SetText(CopiesText(slot->count));
    if (Text_Name) Text_Name->SetText(piece->mName_());
    SetShown(Equip.Get(), true);
    if (const auto frame = Equip->GetComponent<Image>()) ItemLook::ShowQualityFrame(*frame, piece->mQualityType_);
    if (Icon_EquipType)
        Running<EquipmentCatalogue>().GetTypeIconByType(piece->mGoodType_, ItemLook::Into(Icon_EquipType));
    if (Icon) {
        ItemLook::ShowGlyph(*Icon, ItemLook::GlyphOf(*piece));
        piece->GetIcon(ItemLook::Into(Icon));
    }
}

void FlashSaleSelectCellSAComponent::ChangeCount(int by) {
    // Looks the slot up again at each tap, since the choice may have changed since the cell was
    // drawn.
    auto* slot = mKeyIndex < 0 ? nullptr : State().UD_SelectedEquipDic_.TryGet(mKeyIndex);
    if (!slot) return;
    if (by < 0) {
        // Minus stops at one piece. A slot is given up through OnUnSelectEquipment, not by
        // counting down to zero.
        if (slot->count <= 1) return;
        --slot->count;
    } else {
        // The limit applies to the sum over all slots, so a slot with one piece can still be
        // refused another when the rest use up the allowance.
        if (SlotTotal() >= UI_OfferGift_FlashSale::kMostPieces) {
            Running<Tips>().ShowTips(kPiecesFullTip);
            return;
        }
        ++slot->count;
    }
    // Saved before the message goes out. The window's handler then works out the gems and the
    // price from the new counts, and it does not alter the slots, so the pointer can still be read
    // for the text below.
    OfferSections::SaveUserDistinctData(CurrentArchive(), true);
    UI_Manager::Refresh("FlashSale_RefreshExtraGem");
    if (Text_Count) Text_Count->SetText(CopiesText(slot->count));
}

void FlashSaleSelectCellSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ FlashSaleSelectCellSAComponent:]{0}", text);
}

REGISTER_CLASS(UI_OfferGift_FlashSale, OfferWindow, IsIOS);
REGISTER_CLASS(FlashSale_ItemSAComponent, Component);
REGISTER_CLASS(FlashSaleSelectCellSAComponent, Component);
