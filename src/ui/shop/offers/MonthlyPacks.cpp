/*
 * Runs the monthly packs: cards with fixed rewards and slots that the player fills from a choice
 * panel. The three parts share their state through SpendingRecords. A pressed slot stores its
 * options and its pack and slot indices there and raises "ShowOrHideSelectedCustom"; the panel
 * reads them, and on confirmation writes the pick and raises "RefreshMonthlyPack", on which the
 * page hands the picks to its cards. A card with enough picks offers its buy button, and a
 * purchase sends the fixed rewards with the picks. The payment event then reports the picks,
 * clears them and saves.
 */
#include "ui/shop/offers/MonthlyPacks.h"

#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/NewComerSign.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/UserDistinctOffer.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/payments/RedPoints.h"
#include "game/payments/SpendingRecords.h"
#include "game/session/Counts.h"
#include "game/session/RemoteSwitches.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/PersonFields.h"
#include "game/sync/Tips.h"
#include "save/PlayerArchive.h"
#include "tables/PayId.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

constexpr int kPlaneTable = 1;
constexpr int kItemTable = 11;
constexpr int kEmptyDescription = 74;
// Entry keys below this are fixed rewards; keys from here up are slots that the player fills. The
// picks are stored by key minus this value, so key 2 is slot 0 and key 3 is slot 1.
constexpr int kFirstSlotKey = 2;

std::string PackTitle(int index) {
    // The pack's row in the PayId table has the same number as its ChargeType, so one sum serves
    // for the title, the entries and the purchase. A row outside the table yields an empty title
    // instead of a bad read.
    const int row = kMonthlyGiftFirstType + index;
    if (row < 0 || row >= RowCount(tables::PayId::kTable)) return {};
    return Localizer::Get(Cell(tables::PayId::Name, row));
}

/// The record that a pick or fixed entry stands for, with the entry's count.
std::shared_ptr<BaseItemData> RecordOf(const NewComerSign& entry) {
    auto record = BaseItemData::CreateBaseItem<BaseItemData>(entry.mRewardTypeIndex_, entry.mRewardDataIndex_);
    // The record is built without the entry's amount, so the count is set here. Callers must
    // expect null when no record can be made for the table and row.
    if (record) record->mCount_ = entry.mRewardCount_;
    return record;
}

/// "text2,month1_left_block" and so on: the kind of a pick, or nothing for a kind that is not reported.
std::optional<std::string_view> PickKind(const NewComerSign& pick, int packIndex, bool left) {
    if (pick.mRewardTypeIndex_ != kItemTable) return std::nullopt;
    switch (pick.mRewardDataIndex_) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 15:
        case 19:
            return "block";
        case 4:
            return "coins";
        case 12:
            // On the left side, row 12 is reported for the pack at index 1 only; on the right it
            // is reported for every pack.
            if (left && packIndex != 1) return std::nullopt;
            return "equipment";
        case 18:
            return "crystal";
        case 49:
            return "slice";
        case 62:
        case 63:
        case 64:
        case 65:
        case 66:
        case 67:
        case 68:
        case 70:
            return "pilot";
        default:
            return std::nullopt;
    }
}

}  // namespace

// The small cells.

void Bg_BoxSAComponent::InitWithData(const std::shared_ptr<BaseItemData>& data) {
    mData_ = data;
    // With null data the old picture stays, but mData_ is already cleared, so a press opens
    // nothing.
    if (!data) return;
    Bg_Purple.SetActive(data->mBaseItemType_ == BaseItemType::eItem);
    // A plane's box takes the frame of its grade, as every window frames that plane.
    if (data->mBaseItemType_ == BaseItemType::ePlaneItem)
        if (const auto frame = GetComponent<Image>()) ItemLook::ShowRewardFrame(*frame, *data);
    if (Img_Icon) {
        ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*data));
        data->GetIcon(ItemLook::Into(Img_Icon));
    }
    if (Text_Count) Text_Count->SetText(Counts::TileCountText(data->mCount_));
    // The flag lets InitWithData run again with other data without stacking handlers. The handler
    // reads mData_ at the press, so it opens the latest item.
    if (SrcType && !std::exchange(mClickAdded_, true)) {
        SrcType->OnClick.Add(this, [this] {
            // Only plain items have a card of their own here.
            if (mData_ && mData_->mBaseItemType_ == BaseItemType::eItem) offer::OpenRewardDetail(mData_);
        });
    }
}

void Bg_BoxSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Bg_BoxSAComponent:]{0}", text);
}

void Video_ShowSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Video_ShowSAComponent:]{0}", text);
}

void Bg_Item1SAComponent::OnStart() {
    // The event's "true" hides the tip that a true switch shows.
    UI_Manager::Listen(this, "MonthlyGiftShowNewIcon",
                       [this](const std::string& text) { New_Tips.SetActive(text != "true"); });
}

void Bg_Item1SAComponent::InitUI(const std::vector<std::shared_ptr<NewComerSign>>& options, int giftIndex,
                                 int itemIndex) {
    mOptions_ = options;
    mGiftIndex_ = giftIndex;
    mItemIndex_ = itemIndex;
    New_Tips.SetActive(Manager<RemoteSwitches>().mShowMonthlyGiftNewIcon_);
    // The fields above are refreshed on each call, while the handler is added once and reads them
    // when pressed.
    if (!SrcType || std::exchange(mClickAdded_, true)) return;
    SrcType->OnClick.Add(this, [this] {
        SpendingRecords& records = Manager<SpendingRecords>();
        // All three values must be in the records before the event goes out, because the choice
        // panel takes its options and title from them and later stores the pick under these
        // indices. A slot with key 3 leaves slot index 1.
        records.mMonthlyCustomGiftList_ = mOptions_;
        records.mCurrentSelectMonthlyGiftIndex_ = mGiftIndex_;
        records.mCurrentSelectMonthlyGiftItemIndex_ = mItemIndex_ - kFirstSlotKey;
        UI_Manager::Refresh("ShowOrHideSelectedCustom", "Show");
    });
}

void Bg_Item1SAComponent::RefreshUI(const std::shared_ptr<NewComerSign>& pick) {
    const auto record = pick ? RecordOf(*pick) : nullptr;
    // A missing pick or an unknown record leaves the cell as it was; going back to the plus sign
    // is HideItem's work.
    if (!record) return;
    Icon_Add.SetActive(false);
    Icon_Item.SetActive(true);
    Text.SetActive(true);
    ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(Icon_Item));
    Text->SetText(Counts::CountText(pick->mRewardCount_));
}

void Bg_Item1SAComponent::HideItem() {
    Icon_Add.SetActive(true);
    Icon_Item.SetActive(false);
    Text.SetActive(false);
}

void Bg_Item1SAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Bg_Item1SAComponent:]{0}", text);
}

// A card.

Gift_Item_MonthlyPackSAComponent::Entries Gift_Item_MonthlyPackSAComponent::ReadEntries(int index) {
    Entries entries;
    for (const DataLinkList& link : Links(tables::PayId::kTable, kMonthlyGiftFirstType + index)) {
        auto entry = std::make_shared<NewComerSign>();
        entry->mRewardTypeIndex_ = link.table;
        entry->mRewardDataIndex_ = link.row;
        entry->mRewardCount_ = link.values.empty() ? 0 : link.values[0];
        entries[link.values.size() > 1 ? link.values[1] : 0].push_back(std::move(entry));
    }
    return entries;
}

// The pack at index 1 takes two picks before it can be bought; the others take one.
size_t Gift_Item_MonthlyPackSAComponent::PicksNeeded(int index) {
    return index == 1 ? 2 : 1;
}

// Meant to run once per card: InitItem adds cells and InitButtonEvent adds a handler without
// removing earlier ones, so a second call would double both. The index is set first, since the
// button state, the cells and the payment check all read it.
void Gift_Item_MonthlyPackSAComponent::InitUI(int index) {
    mIndex_ = index;
    mAllItemData_ = ReadEntries(index);
    if (mAllItemData_.empty()) Log::Error("GetCustomGift_{0}Data-Error", index);
    if (Text_Title) Text_Title->SetText(PackTitle(index));
    if (Text_Iimit) Text_Iimit->SetText(Format(ItemLook::FormatOf(Text_Iimit), "1"));
    if (const auto product =
            Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(kMonthlyGiftFirstType + index))) {
        offer::ShowPrice(*product, Text_Price_re_2.Get(), nullptr);
        offer::ShowPrice(*product, Text_Price_re_3.Get(), nullptr);
    }
    UI_Manager::Listen(this, "PaymentResultWithPayload", [this](const std::string& payId) { OnPurchased(payId); });
    // The card starts as not buyable. The page passes the stored picks to RefreshUI afterwards,
    // which may then open the button.
    RefreshButton(false);
    InitItem();
    InitButtonEvent();
}

bool Gift_Item_MonthlyPackSAComponent::IsBought() const {
    const auto& bought = Manager<PersonFields>().mMonthlyGiftBuyTimes_;
    // An index outside the list counts as not bought, so a short list in the save is no error.
    return mIndex_ >= 0 && mIndex_ < static_cast<int>(bought.size()) && bought[mIndex_] != 0;
}

// Exactly one of the three buttons is asked to show. A bought pack wins over isCanBuy, so callers
// may pass true without checking for a purchase.
void Gift_Item_MonthlyPackSAComponent::RefreshButton(bool isCanBuy) {
    const bool bought = IsBought();
    Btn_Buy_re_3.SetActive(isCanBuy && !bought);
    Btn_Buyed_re_0.SetActive(bought);
    Btn_No_Buy_re_0.SetActive(!isCanBuy && !bought);
    // The tab acts on this event only when the text is "true", so redrawing a card does not make
    // it evaluate itself.
    UI_Manager::Refresh("RefreshMonthlyGiftMark", "false");
}

void Gift_Item_MonthlyPackSAComponent::InitItem() {
    // The templates are hidden first and stay hidden; each copy is switched on by itself below.
    Bg_Item.SetActive(false);
    Bg_Item1.SetActive(false);
    Bg_Item2.SetActive(false);
    if (!Bg_Item) return;
    const Handle<Node> parent = Bg_Item->Parent();
    for (const auto& [key, entries] : mAllItemData_) {
        if (entries.empty()) continue;
        if (key < kFirstSlotKey) {
            const Handle<Node> copy = Instantiate(*Bg_Item, parent);
            copy->SetActive(true);
            // A fixed key gives one reward, so just its first entry is drawn. PurchaseRewards
            // takes the same entry, which keeps what is shown and what is sold alike.
            const NewComerSign& first = *entries.front();
            const auto record = RecordOf(first);
            AddBtnEvent(*copy, record);
            if (const auto icon = copy->FindDescendant("Icon"); icon && record) {
                if (const auto image = icon->GetComponent<Image>()) {
                    ItemLook::ShowGlyph(*image, ItemLook::GlyphOf(*record));
                    record->GetIcon(ItemLook::Into(image));
                }
            }
            if (const auto text = copy->FindDescendant("Text"))
                if (const auto label = text->GetComponent<engine::Text>())
                    label->SetText(Counts::CountText(first.mRewardCount_));
            continue;
        }
        // The pack at index 2 has a slot template of its own; the other packs share Bg_Item1.
        const View<Node>& slotTemplate = mIndex_ == 2 ? Bg_Item2 : Bg_Item1;
        if (!slotTemplate) continue;
        const Handle<Node> copy = Instantiate(*slotTemplate, parent);
        copy->SetActive(true);
        if (const auto cell = copy->GetComponent<Bg_Item1SAComponent>()) {
            cell->InitUI(entries, mIndex_, key);
            cell->HideItem();
            // RefreshUI finds a cell by its position in this list, while the press stores key
            // minus kFirstSlotKey. The two match only if the cells are appended in rising key
            // order from 2 with no gap: with keys 2 and 4 the second cell would sit at position 1
            // but store its pick as slot 2.
            mCustomItemList_.push_back(cell);
        }
    }
}

void Gift_Item_MonthlyPackSAComponent::InitButtonEvent() {
    if (Btn_Buy_re_3) Btn_Buy_re_3->OnClick.Add(this, [this] { GetCurrentBuyItemList(); });
}

void Gift_Item_MonthlyPackSAComponent::AddBtnEvent(Node& cell, const std::shared_ptr<BaseItemData>& record) {
    const auto button = cell.GetComponent<Button>();
    // A cell without a button, or a reward without a record, simply gets no detail card.
    if (!button || !record) return;
    button->OnClick.Add(this, [record] { offer::OpenRewardDetail(record, offer::PlaneDetail::eItemRecord); });
}

void Gift_Item_MonthlyPackSAComponent::RefreshUI(const std::map<int, std::shared_ptr<NewComerSign>>& picks,
                                                 int packIndex) {
    if (IsBought()) return;
    for (const auto& [slot, pick] : picks) {
        // Picks come from stored records, so a slot with no cell on this card is passed over.
        if (slot < 0 || slot >= static_cast<int>(mCustomItemList_.size()) || !mCustomItemList_[slot]) continue;
        mCustomItemList_[slot]->RefreshUI(pick);
        // The number of picks decides, not which slot is being drawn. For the pack at index 1, one
        // pick fails 1 >= 2 and the button stays closed; with the second pick it opens. For the
        // other packs the first pick is enough.
        const bool canBuy = packIndex >= 0 && packIndex < kMonthlyGiftPacks && picks.size() >= PicksNeeded(packIndex);
        RefreshButton(canBuy);
    }
}

// Builds the list that is sold: the first entry of each fixed key, then the picks stored for this
// pack. With no picks stored, the fixed rewards are returned alone.
SharedList<BaseItemData> Gift_Item_MonthlyPackSAComponent::PurchaseRewards() const {
    SharedList<BaseItemData> rewards;
    for (int key = 0; key < kFirstSlotKey; ++key) {
        const auto found = mAllItemData_.find(key);
        if (found == mAllItemData_.end() || found->second.empty()) continue;
        if (auto record = RecordOf(*found->second.front())) rewards.push_back(std::move(record));
    }
    const auto& picks = Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_;
    const auto pack = picks.find(mIndex_);
    if (pack == picks.end()) return rewards;
    for (const auto& [slot, pick] : pack->second) {
        if (!pick) continue;
        auto record = RecordOf(*pick);
        if (!record) continue;
        // A pick of an item that is already in the list raises its count instead of adding a
        // second record. A fixed reward of 100 and a pick of 50 of the same table and row become
        // one record of 150.
        const auto same = std::ranges::find_if(rewards, [&](const auto& held) {
            return held->mDataTypeIndex_ == record->mDataTypeIndex_ && held->mDataIndex_ == record->mDataIndex_;
        });
        if (same != rewards.end()) {
            (*same)->mCount_ += pick->mRewardCount_;
        } else {
            rewards.push_back(std::move(record));
        }
    }
    return rewards;
}

void Gift_Item_MonthlyPackSAComponent::GetCurrentBuyItemList() {
    // The rewards are put together at the press, so they follow the picks as they stand at that
    // moment. The same list goes to the analytics and to the purchase.
    const auto rewards = PurchaseRewards();
    if (mIndex_ == 1) DoDotLogic(rewards);
    offer::BuyWithRewards(
        Running<ChargePoints>().GetPayIdFromChargeInfoByType(static_cast<ChargeType>(kMonthlyGiftFirstType + mIndex_)),
        rewards);
}

// Goes through fixed rewards and picks alike, sending one event for each matching record; items
// that were merged count once. Rewards that are not ItemData, and other item types, send nothing.
void Gift_Item_MonthlyPackSAComponent::DoDotLogic(const SharedList<BaseItemData>& rewards) const {
    for (const auto& reward : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (!item) continue;
        switch (item->mItemType_) {
            case ItemType::eGold:
                analytics::TrackOwnEvent("mouthgift2_4", "");
                break;
            case ItemType::eRandMaterial:
                analytics::TrackOwnEvent("mouthgift2_15", "");
                break;
            case ItemType::eMaterialPlane:
                analytics::TrackOwnEvent("mouthgift2_18", "");
                break;
            case ItemType::eEvolution:
                analytics::TrackOwnEvent("mouthgift2_49", "");
                break;
            default:
                break;
        }
    }
}

void Gift_Item_MonthlyPackSAComponent::DoDotLogicNew() const {
    const auto& picks = Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_;
    // Event names count the packs from 1. For the pack at index 1, a pick of table 11, row 12 in
    // slot 0 is sent as "text2,month2_left_equipment".
    const int pack = mIndex_ + 1;
    if (const auto found = picks.find(mIndex_); found != picks.end()) {
        for (const auto& [slot, side] : {std::pair{0, "left"}, std::pair{1, "right"}}) {
            const auto pick = found->second.find(slot);
            if (pick == found->second.end() || !pick->second) continue;
            if (const auto kind = PickKind(*pick->second, mIndex_, slot == 0))
                analytics::TrackEvent("ShowGameGift", Format("text2,month{0}_{1}_{2}", pack, side, *kind));
        }
    }
    static constexpr std::string_view kByRecord[] = {
        "text2,buy_gems_500",     "text2,buy_keys_40", "text2,buy_coins_lacking", "text2,buy_block_lacking", "",
        "text2,buy_slice_lacking"};
    const int record = Manager<UserDistinctOffer>().UD_RecordIndex1_;
    // A record index outside the array, such as -1, sends no second event.
    if (record >= 0 && record < static_cast<int>(std::size(kByRecord)) && !kByRecord[record].empty())
        analytics::TrackEvent("ShowGameGift", kByRecord[record]);
}

void Gift_Item_MonthlyPackSAComponent::ClearSelectItem() {
    auto& picks = Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_;
    // Without stored picks the cells are left alone. Otherwise the picks are erased and every slot
    // of the card returns to its plus sign.
    if (!picks.contains(mIndex_)) return;
    picks.erase(mIndex_);
    for (const auto& cell : mCustomItemList_) {
        if (cell) cell->HideItem();
    }
}

void Gift_Item_MonthlyPackSAComponent::OnPurchased(const std::string& payId) {
    const auto id = offer::StrictPayId(payId);
    // Each card listens to the payments of all products, so an unreadable id or another product's
    // id has to be dropped here.
    if (!id || offer::ChargeTypeOf(*id) != kMonthlyGiftFirstType + mIndex_) return;
    // The purchase road has marked the pack bought. The analytics read the picks, which the purchase then clears.
    DoDotLogicNew();
    ClearSelectItem();
    // IsBought overrules the argument, so a pack marked as bought shows its bought button here.
    RefreshButton(true);
    // Saved after the picks are erased, so they do not return with the next load.
    Manager<SpendingRecords>().SaveMonthlyGiftData(CurrentArchive(), true);
}

void Gift_Item_MonthlyPackSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Gift_Item_MonthlyPackSAComponent:]{0}", text);
}

// The page and its tab.

void Monthly_Pack_ExSAComponent::OnStart() {
    Manager<RedPoints>().mIsShowMonthlyGiftMark_ = false;
    if (Gift_Item_MonthlyPack) {
        Gift_Item_MonthlyPack.SetActive(false);
        for (int index = 0; index < kMonthlyGiftPacks; ++index) {
            const Handle<Node> copy = Instantiate(*Gift_Item_MonthlyPack, Gift_Item_MonthlyPack->Parent());
            copy->SetActive(true);
            if (const auto card = copy->GetComponent<Gift_Item_MonthlyPackSAComponent>()) {
                card->InitUI(index);
                // RefreshUI uses the pack index as the position in this list, so the cards must be
                // appended in index order.
                mPackItemList_.push_back(card);
            }
        }
    }
    UI_Manager::Listen(this, "RefreshMonthlyPack", [this] { RefreshUI(); });
    // Picks kept from an earlier visit are drawn now, as the event comes only with later changes.
    // The cards have to exist before this call.
    RefreshUI();
}

void Monthly_Pack_ExSAComponent::RefreshUI() {
    for (const auto& [pack, picks] : Manager<SpendingRecords>().mSelectMonthlyGiftItemDic_) {
        // The pack index comes from stored data and may have no card on this page.
        if (pack < 0 || pack >= static_cast<int>(mPackItemList_.size()) || !mPackItemList_[pack]) continue;
        std::map<int, std::shared_ptr<NewComerSign>> slots;
        for (const auto& [slot, pick] : picks) slots[slot] = pick;
        mPackItemList_[pack]->RefreshUI(slots, pack);
    }
}

void Monthly_Pack_ExSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Monthly_Pack_ExSAComponent:]{0}", text);
}

void Monthly_Pack_ItemSAComponent::OnStart() {
    UI_Manager::Listen(this, "RefreshMonthlyGiftMark", [this](const std::string& text) {
        // Cards send this event with "false" on each button redraw; those are ignored here.
        if (text == "true") Evaluate(true);
    });
    Evaluate(true);
}

void Monthly_Pack_ItemSAComponent::Evaluate(bool refresh) {
    const RedPoints::RedPointType point = Manager<RedPoints>().DoCheckMonthlyGiftMark();
    // The hub hides a tab by its root.
    GetNode().SetActive(point.mIsShowButton_);
    Red_Dot_re_6.SetActive(point.mIsShowRedPoint_);
    if (refresh) UI_Manager::Refresh("ExcitingRefreshCheckBox");
}

void Monthly_Pack_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Monthly_Pack_ItemSAComponent:]{0}", text);
}

// The choice panel.

void Selected_CustomSAComponent::Init() {
    if (Item_Selected_Custom) Item_Selected_Custom->SetShowUIState(nullptr);
    Text_Title.SetActive(false);
    Text_Desc.SetActive(false);
    Mask_Selected_Ex.SetActive(false);
    // Nothing is chosen yet, so the disabled form of the button stands in for it until RefreshUI
    // finds an option held.
    Btn_Confirm.SetActive(false);
    Btn_Confirm_Dis.SetActive(true);
    Btn_Next.SetActive(false);
    if (Mask_Selected_Ex) Layouts::RebuildNow(*Mask_Selected_Ex->Parent());
    const SpendingRecords& records = Manager<SpendingRecords>();
    if (Text_Optional) Text_Optional->SetText(PackTitle(records.mCurrentSelectMonthlyGiftIndex_));
    if (Mask_Selected_Ex) {
        for (const auto& option : records.mMonthlyCustomGiftList_) {
            if (!option) continue;
            const Handle<Node> copy = Instantiate(*Mask_Selected_Ex, Mask_Selected_Ex->Parent());
            if (const auto cell = copy->GetComponent<Mask_Selected_ExSAComponent>()) {
                // The cell receives its option and this panel before it is switched on, so it does
                // not appear unfilled.
                cell->InitUIInfo(option, false, this);
                mAllMaskSelect_.push_back(cell);
            }
            copy->SetActive(true);
        }
    }
    InitButtonEvent();
}

void Selected_CustomSAComponent::InitButtonEvent() {
    if (Btn_Confirm) {
        // Init may run again on the same panel; clearing first keeps one press from confirming or
        // cancelling twice.
        Btn_Confirm->OnClick.Clear();
        Btn_Confirm->OnClick.Add(this, [this] { Confirm(); });
    }
    if (Btn_Cancel) {
        Btn_Cancel->OnClick.Clear();
        Btn_Cancel->OnClick.Add(this, [this] { Cancel(); });
    }
}

// The option is kept for AddItemData, which stores it on confirmation. Every cell is told the
// choice, including those not chosen, so each can update its own mask.
void Selected_CustomSAComponent::RefreshMaskUIAndSelectUI(const std::shared_ptr<NewComerSign>& option) {
    mCurrentSelectItemData_ = option;
    for (const auto& cell : mAllMaskSelect_) {
        if (cell) cell->SetMaskUIShow(option);
    }
    RefreshUI(option);
}

void Selected_CustomSAComponent::RefreshUI(const std::shared_ptr<NewComerSign>& option) {
    if (!option) {
        Text_Title.SetActive(false);
        Text_Desc.SetActive(true);
        if (Text_Desc) Text_Desc->SetText(Tips::GetShowText(kEmptyDescription));
        return;
    }
    if (Item_Selected_Custom) {
        Item_Selected_Custom->GetNode().SetActive(true);
        // Must come before GetIsHaveData below, which decides between the two confirm buttons by
        // what this call has left in the item view.
        Item_Selected_Custom->SetShowUIState(option);
    }
    std::string title;
    std::string description;
    // Names come from different places: planes from the roster's own records, items from a record
    // built with the count, so that 20 pieces read as the name followed by "X20", and other tables
    // from RecordOf without a count. If no record is found, both texts are set blank.
    if (option->mRewardTypeIndex_ == kPlaneTable) {
        const auto& planes = Running<Roster>().mAllPlaneDataDic_;
        if (const auto found = planes.find(option->mRewardDataIndex_); found != planes.end() && found->second) {
            title = found->second->mName_();
            description = found->second->mDescription_();
        }
    } else if (option->mRewardTypeIndex_ == kItemTable) {
        if (const auto record = Storage::CreateBaseItem(kItemTable, option->mRewardDataIndex_, option->mRewardCount_)) {
            title = Format("{0} X{1}", record->mName_(), record->mCount_);
            description = record->mDescription_();
        }
    } else if (const auto record = RecordOf(*option)) {
        title = Format("{0}", record->mName_());
        description = record->mDescription_();
    }
    if (Text_Title) Text_Title->SetText(title);
    if (Text_Desc) Text_Desc->SetText(description);
    Text_Title.SetActive(true);
    Text_Desc.SetActive(true);
    const bool held = Item_Selected_Custom && Item_Selected_Custom->GetIsHaveData();
    Btn_Confirm.SetActive(held);
    Btn_Confirm_Dis.SetActive(!held);
}

void Selected_CustomSAComponent::AddItemData() {
    SpendingRecords& records = Manager<SpendingRecords>();
    // The indices are those left by the pressed slot. The brackets create the pack's entry on its
    // first pick, and a new pick for the same slot replaces the old one.
    records.mSelectMonthlyGiftItemDic_[records.mCurrentSelectMonthlyGiftIndex_]
                                      [records.mCurrentSelectMonthlyGiftItemIndex_] = mCurrentSelectItemData_;
    records.SaveMonthlyGiftData(CurrentArchive(), true);
}

void Selected_CustomSAComponent::Confirm() {
    // The pick must be stored before "RefreshMonthlyPack" is raised, because the page reads the
    // stored picks to redraw its cards.
    AddItemData();
    UI_Manager::Refresh("ShowOrHideSelectedCustom", "Hide");
    UI_Manager::Refresh("RefreshMonthlyPack");
}

void Selected_CustomSAComponent::Cancel() {
    // Nothing is stored, so the slot keeps the pick it had before the panel was opened.
    UI_Manager::Refresh("ShowOrHideSelectedCustom", "Hide");
}

// Removes the option copies and forgets the choice. The template is not in this list, so it
// survives for the next Init to copy.
void Selected_CustomSAComponent::ClearItem() {
    for (const auto& cell : mAllMaskSelect_) {
        if (!cell) continue;
        cell->GetNode().SetActive(false);
        cell->GetNode().Destroy();
    }
    mAllMaskSelect_.clear();
    mCurrentSelectItemData_ = nullptr;
}

void Selected_CustomSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Selected_CustomSAComponent:]{0}", text);
}

REGISTER_CLASS(Bg_BoxSAComponent, Component);
REGISTER_CLASS(Video_ShowSAComponent, Component);
REGISTER_CLASS(Bg_Item1SAComponent, Component);
REGISTER_CLASS(Gift_Item_MonthlyPackSAComponent, Component);
REGISTER_CLASS(Monthly_Pack_ExSAComponent, Component);
REGISTER_CLASS(Monthly_Pack_ItemSAComponent, Component);
REGISTER_CLASS(Selected_CustomSAComponent, Component);
