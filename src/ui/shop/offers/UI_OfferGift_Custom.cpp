/*
 * Runs an offer of packs, each with a fixed reward and two slots that the player fills by choice.
 * The window clones the packs from a template, counts down to the offer's end and closes on
 * expiry. New picks enter a pack through its setters, which raise a flag that RefreshUI consumes.
 * Working picks live in mSelectNewData_; a full pair is also copied to EventCounters, from which
 * Reload redraws after a payment. OnBuy sends the picks with the payment, and OnPurchased tracks,
 * counts and saves it.
 */
#include "ui/shop/offers/UI_OfferGift_Custom.h"

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/NewComerSign.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Math.h"
#include "engine/core/data/Register.h"
#include "engine/core/runtime/Time.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/layout/Layouts.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/EventCounters.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "game/session/Calendar.h"
#include "game/session/Counts.h"
#include "game/session/RemoteSwitches.h"
#include "game/session/SessionFlags.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/AnalyticsEvents.h"
#include "game/sync/ChargePoints.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/IdleGold.h"
#include "game/sync/ServerSync.h"
#include "game/sync/TimedOffers.h"
#include "game/sync/Tips.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/ShopSections.h"
#include "tables/PayId.h"
#include "ui/shop/offers/UI_OfferGift_Custom_Selected.h"
#include "ui/widgets/input/BackKeyControl.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/session/UI_Date_Update.h"

namespace {

// The two values of mRewardTypeIndex_ that are handled on paths of their own. Picks from other
// tables go through BaseItemData::CreateBaseItem.
constexpr int kPlaneTable = 1;
constexpr int kItemTable = 11;
// The row of the item table whose count is scaled by the idle gold rate, see ReadEntries.
constexpr int kGoldRow = 4;
// Purchases allowed per pack: CanBuy and Reload test against it, and RefreshLimitTimes shows what
// remains of it.
constexpr int kMostBought = 3;
constexpr int kSortingCeiling = 30;
constexpr int kExpiredText = 75;

// Asks whether the plane has been obtained, whereas HasPlane asks only whether the roster holds a
// record of it. OnStart needs both answers to decide about a remembered pick.
bool IsOwnedPlane(int row) {
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    const auto found = planes.find(row);
    return found != planes.end() && found->second && found->second->mGotTag_;
}

bool HasPlane(int row) {
    const auto& planes = Running<Roster>().mAllPlaneDataDic_;
    const auto found = planes.find(row);
    return found != planes.end() && found->second;
}

}  // namespace

// The window.

void UI_OfferGift_Custom::Init() {
    // A canvas ordered above the ceiling is brought down to it, and the manager is given the next
    // order: 45 becomes 30 and the manager gets 31. A lower canvas is left alone.
    if (const auto canvas = GetNode().GetComponent<Canvas>(); canvas && canvas->SortingOrder() > kSortingCeiling) {
        canvas->SetSortingOrder(kSortingCeiling);
        UI_Manager::GetInstance()->ResetWindowsSortingOder(kSortingCeiling + 1);
    }
    const auto close = offer::CloseAction(*this, offer::CloseForm::eName, false, std::string(kName));
    if (Btn_Back) Btn_Back->OnClick.Add(this, close);
    BackKeyControl::GetInstance()->registUIWindow(
        GetNode(), offer::CloseAction(*this, offer::CloseForm::eName, true, std::string(kName)));
    // In milliseconds, since Update subtracts GetTimeStamp(true) from it and divides by 1000. The
    // value 0 stands for no countdown.
    if (const auto& gift = Running<TimedOffers>().mCustomGift_) mEndTime_ = static_cast<int64_t>(gift->endtime());
    // The template itself stays hidden; InitUiInfo switches on only the copies it makes.
    CustomGift.SetActive(false);
    Bg_Black.SetActive(true);
    // The format is taken before the first countdown text overwrites the label.
    if (Text_Chest_Activity) mTimeStr_ = ItemLook::FormatOf(Text_Chest_Activity);
    Text_Title_Limit.SetActive(!*SessionFlags::IsUseTcp);
    InitUiInfo();
    // The payload is not looked at: a payment of any product reloads the packs, and a reload
    // counts no purchase.
    Listen("PaymentResultWithPayload", [this] { RefreshUIInfo(); });
}

void UI_OfferGift_Custom::InitUiInfo() {
    if (!CustomGift) return;
    for (int index = 0; index < kCustomGiftPacks; ++index) {
        const Handle<Node> copy = Instantiate(*CustomGift, CustomGift->Parent());
        copy->SetActive(true);
        const Handle<CustomGiftSAComponent> pack = copy->GetComponent<CustomGiftSAComponent>();
        if (!pack) continue;
        // The index has to be in place before the pack's OnStart, which works out its slot keys
        // from it.
        pack->InitInfoData(index);
        mList.push_back(pack);
    }
}

void UI_OfferGift_Custom::RefreshUIInfo() {
    for (const auto& pack : mList) {
        if (pack) pack->Reload();
    }
}

std::string UI_OfferGift_Custom::GetTimeStr(int64_t s) {
    return Calendar::GetTimeStr(static_cast<int32_t>(s));
}

// Acts about once a second. The time left is in milliseconds: 1500 is shown as one second, while
// 999 no longer makes a whole second and ends the offer.
void UI_OfferGift_Custom::Update() {
    if (mEndTime_ == 0) return;
    mTimeInterval += Time::Delta();
    if (mTimeInterval <= 1.f) return;
    mTimeInterval = 0.f;
    const int64_t left = mEndTime_ - Calendar::GetTimeStamp(true);
    if (left >= 1000) {
        if (Text_Chest_Activity) offer::PutTime(*Text_Chest_Activity, mTimeStr_, GetTimeStr(left / 1000));
        // A new time text can take a different width, so the layout is rebuilt at once.
        if (Bg_Black) Layouts::RebuildNow(*Bg_Black);
        return;
    }
    Expire();
}

void UI_OfferGift_Custom::Expire() {
    // Zero stops Update at its first line. Otherwise Expire would run again a second later and
    // show the notice again.
    mEndTime_ = 0;
    if (Text_Chest_Activity) Text_Chest_Activity->SetText(Tips::GetShowText(kExpiredText));
    const Handle<UI_OfferGift_Custom> self(this);
    UI_Date_Update::ShowTimeExpiredWindow([self] {
        if (self) self->Close(true);
        // The choice is a window of its own and would stay open after the offer has closed, so it
        // is closed along with it.
        if (const auto choice = UI_Manager::Find<UI_OfferGift_Custom_Selected>()) choice->Close(true);
    });
    Manager<CurrentBattle>().IsClickResponse = false;
}

// A pack.

CustomGiftSAComponent::Entries CustomGiftSAComponent::ReadEntries(int index) {
    // A link gives a table, a row and up to two values, the count and then the group. A missing
    // count becomes 0, and so does a missing group, which is where InitInfoData looks for the
    // fixed reward. Entries of one group keep the order of their links.
    Entries entries;
    const int row = kCustomGiftFirstType + index;
    const float rate = Running<IdleGold>().GetTimeCollecGoldVal(false);
    for (const DataLinkList& link : Links(tables::PayId::kTable, row)) {
        auto entry = std::make_shared<NewComerSign>();
        entry->mRewardTypeIndex_ = link.table;
        entry->mRewardDataIndex_ = link.row;
        entry->mRewardCount_ = link.values.empty() ? 0 : link.values[0];
        const int key = link.values.size() > 1 ? link.values[1] : 0;
        // Gold is stated as a multiple of the idle gold rate and rounded up: at a rate of 2.5, a
        // count of 3 becomes 8.
        if (entry->mRewardTypeIndex_ == kItemTable && entry->mRewardDataIndex_ == kGoldRow)
            entry->mRewardCount_ = CeilToInt(static_cast<double>(rate) * entry->mRewardCount_);
        entries[key].push_back(std::move(entry));
    }
    return entries;
}

// Sets up what does not depend on the picks: the entries, the purchases so far, the fixed reward
// and the price. A pack without entries is logged and gets no fixed reward, but its price is still
// looked up.
void CustomGiftSAComponent::InitInfoData(int index) {
    mIndex_ = index;
    mAllItemData_ = ReadEntries(index);
    if (mAllItemData_.empty()) Log::Error("GetCustomGift_{0}Data-Error", index);
    if (!*SessionFlags::IsUseTcp) {
        const auto& bought = Manager<EventCounters>().mCustomGiftLimitTimes_;
        // The saved list can be shorter than the index, because OnPurchased extends it only as far
        // as the pack that was bought. The count then keeps its initial value.
        if (index < static_cast<int>(bought.size())) mBoughtTimes = bought[index];
    }
    if (const auto fixed = mAllItemData_.find(0); fixed != mAllItemData_.end() && !fixed->second.empty()) {
        // Only the first entry of group 0 is used. The tile's record follows its table and row,
        // but mDiamond_ takes just its count, so the entry has to be diamonds for the payment to
        // match the tile.
        const NewComerSign& first = *fixed->second.front();
        AddBtnEvent(Storage::CreateBaseItem(first.mRewardTypeIndex_, first.mRewardDataIndex_, first.mRewardCount_));
        if (Text_Num) Text_Num->SetText(Counts::TileCountText(first.mRewardCount_));
        mDiamond_ = ItemData::CreateDiamondItem(first.mRewardCount_);
    }
    if (const auto product =
            Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(kCustomGiftFirstType + index))) {
        for (Text* label : {Text_Price1.Get(), Text_Price2.Get(), Text_Price3.Get()}) {
            if (label) label->SetText(product->price_real);
        }
    }
}

void CustomGiftSAComponent::OnStart() {
    // The body runs once only. A second run would add the listeners again and clone two more
    // slots.
    if (std::exchange(mStarted_, true)) return;
    UI_Manager::Listen(this, "RefreshItemDataShow", [this](const std::string& pack) {
        // The event's text is a pack's index, so the other packs ignore it.
        if (pack == std::to_string(mIndex_)) RefreshUI(false);
    });
    Item_Select.SetActive(false);
    UI_Manager::Listen(this, "RefreshCustomGift", [this](const std::string& payId) { OnPurchased(payId); });
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { OnBuy(); });
    if (Btn_Buy_Dis) Btn_Buy_Dis->OnClick.Add(this, [] {});
    auto& confirmed = Manager<EventCounters>().mCustomGiftData_;
    std::optional<int> gone;
    for (int slot = 0; slot < 2; ++slot) {
        if (Item_Select) {
            const Handle<Node> copy = Instantiate(*Item_Select, Item_Select->Parent());
            copy->SetActive(true);
            mItemButton_.push_back(copy);
        }
        // Each pack owns two keys: pack 0 has 0 and 1, pack 1 has 2 and 3, pack 2 has 4 and 5.
        const int key = 2 * mIndex_ + slot;
        const auto found = confirmed.find(key);
        if (found == confirmed.end() || !found->second) continue;
        const auto& pick = found->second;
        if (pick->mRewardTypeIndex_ == kPlaneTable) {
            // A plane may have been obtained since it was picked. It is not offered again, and the
            // slot comes up empty.
            if (IsOwnedPlane(pick->mRewardDataIndex_)) {
                gone = key;
                continue;
            }
            // Without a record of the plane the slot stays empty too, but the confirmed pick is
            // kept.
            if (!HasPlane(pick->mRewardDataIndex_)) continue;
        }
        // A pick that a setter has already put into the slot wins over the remembered one, since
        // try_emplace does not overwrite.
        mSelectNewData_.try_emplace(slot, pick);
    }
    // Erased only after the loop, because inside it pick refers to the entry in this very map.
    if (gone) confirmed.erase(*gone);
    // The format is taken before RefreshUI writes the first number into the label.
    if (Text_Iimit) mLimitStr = ItemLook::FormatOf(Text_Iimit);
    RefreshUI(true);
}

bool CustomGiftSAComponent::CanBuy() const {
    // The map has an entry only for a filled slot, so a size of 2 means that both are chosen.
    return mBoughtTimes < kMostBought && mSelectNewData_.size() >= 2;
}

void CustomGiftSAComponent::RefreshUI(bool isInit) {
    // The setters raise the flag and this line takes it down, so a call with no new pick since the
    // last refresh returns at once.
    if (!std::exchange(mIsNeedRefresh_, false)) return;
    const bool buyable = CanBuy();
    Btn_Buy.SetActive(buyable);
    Btn_Buy_Dis.SetActive(!buyable);
    // Only a full pair is confirmed, and not from OnStart, whose picks have just been read from
    // the same map. A single pick stays in mSelectNewData_ alone.
    if (buyable && !isInit) {
        auto& confirmed = Manager<EventCounters>().mCustomGiftData_;
        for (const auto& [slot, pick] : mSelectNewData_) confirmed[2 * mIndex_ + slot] = pick;
    }
    if (mItemButton_.size() == 2) {
        for (int slot = 0; slot < 2; ++slot) {
            // A slot without a pick passes null, which DrawPick shows as the "+".
            const auto found = mSelectNewData_.find(slot);
            if (const auto cell = mItemButton_[slot] ? mItemButton_[slot]->GetComponent<Item_SelectSAComponent>()
                                                     : Handle<Item_SelectSAComponent>())
                cell->InitUIInfo(found == mSelectNewData_.end() ? nullptr : found->second, slot, this, isInit);
        }
    }
    RefreshLimitTimes();
    ShowPickHint();
}

// Redraws without regard to mIsNeedRefresh_ and takes the confirmed picks as the truth. The
// working picks are made to match: a confirmed pick replaces the slot's own, and a slot without
// one is emptied, even if a pick was waiting there for its partner.
void CustomGiftSAComponent::Reload() {
    const auto& confirmed = Manager<EventCounters>().mCustomGiftData_;
    const bool buyable =
        mBoughtTimes < kMostBought && confirmed.contains(2 * mIndex_) && confirmed.contains(2 * mIndex_ + 1);
    Btn_Buy.SetActive(buyable);
    Btn_Buy_Dis.SetActive(!buyable);
    if (mItemButton_.size() == 2) {
        for (int slot = 0; slot < 2; ++slot) {
            const auto found = confirmed.find(2 * mIndex_ + slot);
            std::shared_ptr<NewComerSign> pick;
            if (found != confirmed.end() && found->second) {
                pick = found->second;
                mSelectNewData_[slot] = pick;
            } else {
                mSelectNewData_.erase(slot);
            }
            if (const auto cell = mItemButton_[slot] ? mItemButton_[slot]->GetComponent<Item_SelectSAComponent>()
                                                     : Handle<Item_SelectSAComponent>())
                cell->InitUIInfo(pick, slot, this, false);
        }
    }
    RefreshLimitTimes();
    ShowPickHint();
}

// The hint also goes away once the purchases are used up, when filling a slot would no longer make
// the pack buyable.
void CustomGiftSAComponent::ShowPickHint() {
    // While a slot is empty the price is greyed: the line says what the "+" is for.
    Text_PickHint.SetActive(mBoughtTimes < kMostBought && mSelectNewData_.size() < 2);
}

void CustomGiftSAComponent::RefreshLimitTimes() {
    // In this mode no limit is shown, and InitInfoData and OnPurchased leave mBoughtTimes alone.
    if (*SessionFlags::IsUseTcp) {
        Text_Iimit.SetActive(false);
        return;
    }
    Text_Iimit.SetActive(true);
    // The label shows what is left: after one purchase, 3 - 1 = 2.
    if (Text_Iimit) Text_Iimit->SetText(Format(mLimitStr, kMostBought - mBoughtTimes));
}

// A null pick is ignored, so the slot keeps what it had. Nothing is drawn or confirmed here; that
// waits for the next RefreshUI.
void CustomGiftSAComponent::SetSelectNewData(const std::shared_ptr<NewComerSign>& data, int slot) {
    if (!data) return;
    mIsNeedRefresh_ = true;
    mSelectNewData_[slot] = data;
}

void CustomGiftSAComponent::SetImgBoxShowState(int slot) {
    for (const auto& node : mItemButton_) {
        if (const auto cell = node ? node->GetComponent<Item_SelectSAComponent>() : Handle<Item_SelectSAComponent>())
            cell->SetImgBoxShowState(slot);
    }
}

// For each slot, the item map and the plane map exclude each other: this setter and
// SetSelectPlaneData both remove the slot's entry from the other map.
void CustomGiftSAComponent::SetSelcetItemData(const std::shared_ptr<ItemData>& item, int slot) {
    if (!item) return;
    mIsNeedRefresh_ = true;
    mSelectItemData_[slot] = item;
    (slot == 0 ? mSelectItemData_1 : mSelectItemData_2) = item;
    mSelectPlaneData_.erase(slot);
}

void CustomGiftSAComponent::SetSelectPlaneData(const std::shared_ptr<PlayerPlaneData>& plane, int slot) {
    if (!plane) return;
    mIsNeedRefresh_ = true;
    mSelectPlaneData_[slot] = plane;
    mSelectItemData_.erase(slot);
}

void CustomGiftSAComponent::AddBtnEvent(const std::shared_ptr<BaseItemData>& item) {
    // The member keeps the record alive for the click handler, which runs long after this call has
    // returned.
    mFixedRecord_ = item;
    if (!Item_Gem || !item) return;
    Item_Gem->OnClick.Add(this, [this] { offer::OpenRewardDetail(mFixedRecord_, offer::PlaneDetail::eItemRecord); });
}

// Gathers the diamonds first and then the picks. A plane does not become a reward record: its row
// leaves through planeIndex, which stays empty when no plane is picked.
SharedList<BaseItemData> CustomGiftSAComponent::PurchaseRewards(std::string& planeIndex) const {
    SharedList<BaseItemData> rewards;
    if (mDiamond_) rewards.push_back(mDiamond_);
    planeIndex.clear();
    for (const auto& [slot, pick] : mSelectNewData_) {
        if (!pick) continue;
        if (pick->mRewardTypeIndex_ == kItemTable) {
            if (const auto item = std::dynamic_pointer_cast<ItemData>(
                    Storage::CreateBaseItem(kItemTable, pick->mRewardDataIndex_, pick->mRewardCount_)))
                rewards.push_back(item);
        } else if (pick->mRewardTypeIndex_ == kPlaneTable) {
            planeIndex = std::to_string(pick->mRewardDataIndex_);
        } else if (const auto record =
                       BaseItemData::CreateBaseItem<BaseItemData>(pick->mRewardTypeIndex_, pick->mRewardDataIndex_)) {
            // This factory is given no count, unlike Storage::CreateBaseItem above, so the count
            // is set on the record afterwards.
            record->mCount_ = pick->mRewardCount_;
            rewards.push_back(record);
        }
    }
    return rewards;
}

// Pilot materials are tallied by type before the payment goes out, because OnPurchased receives
// only a pay id and needs the counts for its analytics.
void CustomGiftSAComponent::OnBuy() {
    if (!CanBuy()) return;
    std::string planeIndex;
    const auto rewards = PurchaseRewards(planeIndex);
    for (const auto& reward : rewards) {
        const auto item = std::dynamic_pointer_cast<ItemData>(reward);
        if (!item) continue;
        const int type = static_cast<int>(item->mItemType_);
        // The test relies on the enumerators from eMaterialPilot0 to eMaterialPilot6 being
        // consecutive, with no other item type between them.
        if (type >= static_cast<int>(ItemType::eMaterialPilot0) && type <= static_cast<int>(ItemType::eMaterialPilot6))
            mPilotMtDotDic[item->mItemType_] += item->mCount_;
    }
    PaymentItems payload = offer::PayloadOf(rewards);
    // Added separately, since the plane is not among the rewards that PayloadOf was given.
    payload.set_getplaneindex(planeIndex);
    offer::BuyWithPayload(
        Running<ChargePoints>().GetPayIdFromChargeInfoByType(static_cast<ChargeType>(kCustomGiftFirstType + mIndex_)),
        payload);
}

void CustomGiftSAComponent::OnPurchased(const std::string& payId) {
    // All packs hear the same event. The charge type behind the pay id, the first type plus the
    // index, tells which of them was bought.
    if (offer::ChargeTypeOf(offer::LenientPayId(payId)) != kCustomGiftFirstType + mIndex_) return;
    TrackPurchase();
    for (const auto& [type, count] : mPilotMtDotDic)
        Manager<AnalyticsEvents>().GoodsChangeByTypeDoDot(type, "CustomGift_PilotMaterial", count, false, false);
    // The list is extended with zeros up to this pack: if pack 2 is the first one bought, an empty
    // list becomes 0, 0, 1.
    auto& bought = Manager<EventCounters>().mCustomGiftLimitTimes_;
    while (static_cast<int>(bought.size()) <= mIndex_) bought.push_back(0);
    ++bought[mIndex_];
    // The count is raised before the save and the sync, so that neither goes out with the old
    // number.
    ShopSections::SaveCustomGiftData(CurrentArchive(), true);
    Manager<ServerSync>().Sync();
    if (!*SessionFlags::IsUseTcp) ++mBoughtTimes;
}

// Event names number the packs from 1, while mIndex_ starts at 0. The StoPack and Customized names
// are separate events, so a pick can send one, both or neither. A plane sends none.
void CustomGiftSAComponent::TrackPurchase() const {
    const int pack = mIndex_ + 1;
    const auto stoPack = [](const std::string& data) { analytics::TrackEvent("StoPack", data); };
    const auto own = [](const std::string& category) { analytics::TrackOwnEvent(category, ""); };
    for (const auto& [slot, pick] : mSelectNewData_) {
        if (!pick) continue;
        // Tables 2 to 5 are tracked as equipment, by slot and then by pack: slot 0 of index 1
        // sends "text,StoPack2_RareEquip1" and "Customized2_EpicEquipment". At index 2 both slots
        // send the same StoPack name.
        if (pick->mRewardTypeIndex_ >= 2 && pick->mRewardTypeIndex_ <= 5) {
            static constexpr const char* kStoPack[2][3] = {
                {"text,StoPack1_UncommonEquip1", "text,StoPack2_RareEquip1", "text,StoPack3_EpicEquip"},
                {"text,StoPack1_UncommonEquip2", "text,StoPack2_RareEquip2", "text,StoPack3_EpicEquip"}};
            // The clamp keeps the index within the three names of a row.
            stoPack(kStoPack[slot == 0 ? 0 : 1][std::clamp(mIndex_, 0, 2)]);
            if (mIndex_ == 1) own("Customized2_EpicEquipment");
            if (mIndex_ == 2) own("Customized3_MythicalEquipment");
            continue;
        }
        if (pick->mRewardTypeIndex_ != kItemTable) continue;
        const std::string n = std::to_string(pack);
        // The row in the item table selects the event, and a row that is not listed sends nothing.
        switch (pick->mRewardDataIndex_) {
            case 0:
                own("Customized" + n + "_WeaponBlock");
                break;
            case 1:
                own("Customized" + n + "_ArmorBlock");
                break;
            case 2:
                own("Customized" + n + "_ChipBlock");
                break;
            case 3:
                own("Customized" + n + "_WingmanBlock");
                break;
            case 4:
                stoPack("text,StoPack" + n + "_Gold");
                break;
            case 7:
                stoPack("text,StoPack" + n + "_UncommonKey");
                own("Customized" + n + "_UncommonKey");
                break;
            case 8:
                stoPack("text,StoPack" + n + "_EpicKey");
                own("Customized" + n + "_EpicKey");
                break;
            case 11:
                own("Customized" + n + "_RareSkill");
                break;
            case 15:
                stoPack("text,StoPack" + n + "_ChipBlock");
                break;
            case 16:
                stoPack("text,StoPack" + n + "_revive");
                own("Customized" + n + "_Revive");
                break;
            case 18:
                // The first pack sends nothing for this row.
                if (mIndex_ >= 1) analytics::TrackEvent("Customized" + n + "_PowerCrystal", "");
                break;
            case 19:
                own("Customized" + n + "_SkillBlock");
                break;
            case 49:
                stoPack("text,StoPack" + n + "_ChipSlice");
                if (mIndex_ >= 1) own("Customized" + n + "_ChipSlice");
                break;
            case 62:
            case 63:
            case 64:
            case 65:
            case 66:
            case 67:
            case 68:
            case 70:
                // The first two packs share one pattern, such as "text,StoPack1_Driver". The third
                // drops the "text," and adds the slot counted from 1, so slot 0 sends
                // "StoPack3_Driver1".
                stoPack(mIndex_ < 2 ? "text,StoPack" + n + "_Driver" : "StoPack3_Driver" + std::to_string(slot + 1));
                break;
            case 69:
                stoPack("text,StoPack" + n + "_Energy");
                own("Customized" + n + "_Energy");
                break;
            case 113:
                own("Customized" + n + "_Gold");
                break;
            default:
                break;
        }
    }
}

void CustomGiftSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ CustomGiftSAComponent:]{0}", text);
}

void CustomGiftSAComponent::ClearUIComponents() {
    // Drops the handles but does not destroy the nodes. RefreshUI and Reload draw slots only while
    // there are exactly two, so after this they skip them.
    mItemButton_.clear();
}

// The slots.

void CustomGiftSlotCell::DrawPick(const std::shared_ptr<NewComerSign>& pick) {
    // A cell is redrawn in place whenever its pick changes, so each kind of pick must also switch
    // off the nodes that another kind may have left on.
    if (!pick) {
        Icon_Add.SetActive(true);
        ImgEquip.SetActive(false);
        Icon_Item.SetActive(false);
        PlaneBg.SetActive(false);
        // An emptied slot keeps no count of the pick that it held.
        if (Text_Num) Text_Num->SetText({});
        return;
    }
    Icon_Add.SetActive(false);
    // A plane is drawn on its own background and shows no count.
    if (pick->mRewardTypeIndex_ == kPlaneTable) {
        ImgEquip.SetActive(false);
        Icon_Item.SetActive(false);
        PlaneBg.SetActive(true);
        DrawPlane(pick->mRewardDataIndex_);
        if (Text_Num) Text_Num->SetText({});
        return;
    }
    PlaneBg.SetActive(false);
    if (pick->mRewardTypeIndex_ == kItemTable) {
        ImgEquip.SetActive(false);
        Icon_Item.SetActive(true);
        if (const auto record = Storage::CreateBaseItem(kItemTable, pick->mRewardDataIndex_, pick->mRewardCount_)) {
            ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*record));
            record->GetIcon(ItemLook::Into(Icon_Item));
        }
        if (Text_Num) Text_Num->SetText(Counts::TileCountText(pick->mRewardCount_));
        return;
    }
    const auto record = BaseItemData::CreateBaseItem<BaseItemData>(pick->mRewardTypeIndex_, pick->mRewardDataIndex_);
    if (!record) return;
    record->mCount_ = pick->mRewardCount_;
    const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(record);
    // Only equipment gets the quality frame and a count; a record of another kind shows its icon
    // alone.
    ImgEquip.SetActive(piece != nullptr);
    if (piece) {
        ItemLook::ShowQualityFrame(*ImgEquip, piece->mQualityType_);
        Running<EquipmentCatalogue>().GetBackIconByType(piece->mQualityType_, ItemLook::Into(ImgEquip));
    }
    if (Text_Num) Text_Num->SetText(piece ? Counts::TileCountText(pick->mRewardCount_) : std::string());
    Icon_Item.SetActive(true);
    ItemLook::ShowGlyph(*Icon_Item, ItemLook::GlyphOf(*record));
    record->GetIcon(ItemLook::Into(Icon_Item));
}

// The slot and the pack are remembered for OpenChoice, which passes them on to the choice window.
void Item_SelectSAComponent::InitUIInfo(const std::shared_ptr<NewComerSign>& data, int slot,
                                        Handle<CustomGiftSAComponent> parent, bool) {
    mItemIndex_ = slot;
    mParent_ = parent;
    DrawPick(data);
}

void Item_SelectSAComponent::OnStart() {
    if (SrcType) SrcType->OnClick.Add(this, [this] { OpenChoice(); });
    New_Tips.SetActive(Manager<RemoteSwitches>().mShowCustomizeGiftNewIcon_);
    // The event's "true" hides the tip that a true switch shows at the start.
    UI_Manager::Listen(this, "CustomizeGiftShowNewIcon",
                       [this](const std::string& text) { New_Tips.SetActive(text != "true"); });
}

void Item_SelectSAComponent::OpenChoice() {
    const auto choice = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OfferGift_Custom_Selected>(
        UI_OfferGift_Custom_Selected::kName);
    if (!choice) return;
    choice->SetShowUIByIndex(mItemIndex_, mParent_);
    const Handle<CustomGiftSAComponent> parent = mParent_;
    // The pack is refreshed when the choice window goes away, and if no pick was made RefreshUI
    // finds its flag down and does nothing. The pack may be gone by then, hence the Handle and the
    // test.
    choice->OnDestroyCallBack.Add(this, [parent] {
        if (parent) parent->RefreshUI(false);
    });
}

void Item_SelectSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ Item_SelectSAComponent:]{0}", text);
}

REGISTER_CLASS(UI_OfferGift_Custom, OfferWindow);
REGISTER_CLASS(CustomGiftSAComponent, Component);
REGISTER_CLASS(CustomGiftSlotCell, CustomGiftChoiceBase);
REGISTER_CLASS(Item_SelectSAComponent, CustomGiftSlotCell);
