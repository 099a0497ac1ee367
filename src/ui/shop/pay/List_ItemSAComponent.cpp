/*
 * Fills one row of the paid product list and hooks its button to the payment call. A row starts in
 * one of two ways: init takes a charge type and branches on it, while InitWithData takes a pack
 * from the server. The branches of init build the rewards to buy and decide how many of them to
 * draw, so what is shown and what is sent can differ. Drawing goes through ShowInTemplate, AddCell
 * or ShowEquipment, and most purchases of init go through BuyWith. Equipment views come from a
 * pool, and OnDestroy hands them back.
 */
#include "ui/shop/pay/List_ItemSAComponent.h"

#include <cmath>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/PilotItemData.h"
#include "data/hangar/PlaneItemData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "data/shop/SellInfo.h"
#include "engine/core/data/Register.h"
#include "framework/localization/Localizer.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/sync/IdleGold.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "net/http/HTTPSendClient.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "tables/PayId.h"
#include "ui/widgets/items/ItemEquip.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

using enum ChargeType;

// The table and row numbers below are arguments for Storage::CreateBaseItem, and they also serve
// to recognise rewards.
constexpr int kItemTable = 11;
constexpr int kGoldRow = 4;
constexpr int kRandomMaterialType = 15;
constexpr int kPilotMaterialFirst = 62;
constexpr int kPilotMaterialLast = 68;
/// The row of the block-supply material, and the row that stands for an hour of the stage's gold.
constexpr int kBlockMaterialRow = 0;
constexpr int kStageGoldRow = 113;
// The number of rewards drawn when a branch of init sets no other limit.
constexpr size_t kMostShown = 4;
constexpr size_t kMostEpicPieces = 3;
// 72 hours in minutes, 4320, because the idle gold rate is per minute.
constexpr int kGoldMinutes = 72 * 60;

// Both ends belong to the range, so this relies on the enum values between them being consecutive
// products of one family.
bool In(int index, ChargeType first, ChargeType last) {
    return index >= static_cast<int>(first) && index <= static_cast<int>(last);
}

bool Is(int index, std::initializer_list<int> types) {
    return std::ranges::find(types, index) != types.end();
}

int Int(ChargeType type) {
    return static_cast<int>(type);
}

/// Idle gold of 72 hours and the third gold pack, for the gold rows; without three packs `fallback`.
int IdleGoldAmount(int fallback) {
    const auto& packs = Running<ShopCatalogue>().GetGoldSellInfo();
    // Exactly three packs are required, which also keeps the read of packs[2] in range.
    if (packs.size() != 3) return fallback;
    const float perMinute = Running<IdleGold>().GetTimeCollecGoldVal(false);
    // One is added to the rate before multiplying. At 9 gold a minute this gives 10 * 4320 =
    // 43200, and a third pack of 500 makes 43700.
    return packs[2]->mCount + static_cast<int>(std::ceil((perMinute + 1.f) * static_cast<float>(kGoldMinutes)));
}

/// To the thousand, a half up, and at least a thousand.
int RoundedToThousands(int gold) {
    // 12499 becomes 12000 and 12500 becomes 13000. 300 rounds down to 0 and is then lifted to
    // 1000.
    const int rounded = gold / 1000 * 1000 + (gold % 1000 >= 500 ? 1000 : 0);
    return std::max(rounded, 1000);
}

std::shared_ptr<ItemData> AsItem(const std::shared_ptr<BaseItemData>& record) {
    // Gives null for a null record and for records of another class, such as equipment, so callers
    // use it as a type test too.
    return std::dynamic_pointer_cast<ItemData>(record);
}

bool IsGold(const std::shared_ptr<BaseItemData>& record) {
    const auto item = AsItem(record);
    return item && item->mItemType_ == ItemType::eGold;
}

std::shared_ptr<BaseItemData> Item(int row, int count) {
    return Storage::CreateBaseItem(kItemTable, row, count);
}

}  // namespace

void List_ItemSAComponent::ShowLog(std::string_view text) const {
    Log::Info("[ List_ItemSAComponent:]{}", text);
}

void List_ItemSAComponent::ClearUIComponents() {
    // The views let go of their nodes, as when the row is taken apart.
    const auto release = [](auto& view) { static_cast<Handle<typename std::decay_t<decltype(*view)>>&>(view) = {}; };
    release(Text_Title);
    release(Text);
    release(Billing_Content);
    release(Item_Normal);
    release(Btn_Buy);
}

// The template's count comes first, and only while the template is switched on; then come the
// copies in the order they were added. Equipment has no count here.
std::vector<std::string> List_ItemSAComponent::ShownCounts() const {
    std::vector<std::string> counts;
    if (Item_Normal && Item_Normal->GetNode().IsActiveSelf() && Item_Normal->Text_TMP_MaterialNum)
        counts.push_back(Item_Normal->Text_TMP_MaterialNum->GetText());
    for (const auto& cell : mCells_) {
        if (cell && cell->Text_TMP_MaterialNum) counts.push_back(cell->Text_TMP_MaterialNum->GetText());
    }
    return counts;
}

// Used where a row shows a single reward. Rows that draw copies keep the template hidden.
void List_ItemSAComponent::ShowInTemplate(const std::shared_ptr<BaseItemData>& reward) {
    if (!Item_Normal || !reward) return;
    Item_Normal->GetNode().SetActive(true);
    Item_NormalSAComponent& cell = *Item_Normal;
    if (cell.Text_TMP_MaterialNum) cell.Text_TMP_MaterialNum->SetText(Counts::TileCountText(reward->mCount_));
    if (cell.Icon_Item) {
        ItemLook::ShowGlyph(*cell.Icon_Item, ItemLook::GlyphOf(*reward));
        reward->GetIcon(ItemLook::Into(*cell.Icon_Item));
    }
}

void List_ItemSAComponent::AddCell(const std::shared_ptr<BaseItemData>& reward) {
    if (!Item_Normal || !Billing_Content || !reward) return;
    const Handle<Node> copy = Instantiate(Item_Normal->GetNode(), *Billing_Content);
    // The template is normally hidden when it is copied, so the copy must be switched on.
    copy->SetActive(true);
    const Handle<Item_NormalSAComponent> cell = copy->GetComponent<Item_NormalSAComponent>();
    if (!cell) return;
    mCells_.push_back(cell);
    if (cell->Text_TMP_MaterialNum) cell->Text_TMP_MaterialNum->SetText(Counts::TileCountText(reward->mCount_));
    // Rows 62 to 68 of the item table, both included, are drawn with the pilot icon; row 69 would
    // use the ordinary one. The base type is tested as well, since another kind of record could
    // carry the same numbers.
    const bool pilotMaterial = reward->mBaseItemType_ == BaseItemType::eItem && reward->mDataTypeIndex_ == kItemTable &&
                               reward->mDataIndex_ >= kPilotMaterialFirst && reward->mDataIndex_ <= kPilotMaterialLast;
    const auto pilot = std::dynamic_pointer_cast<PilotItemData>(reward);
    if (cell->PilotMt) cell->PilotMt->SetActive(pilotMaterial);
    // The two icons exclude each other: pilots and their materials use Icon_Pilot, everything else
    // Icon_Item.
    if (cell->Icon_Pilot) cell->Icon_Pilot->GetNode().SetActive(pilot || pilotMaterial);
    if (cell->Icon_Item) cell->Icon_Item->GetNode().SetActive(!pilot && !pilotMaterial);
    if (pilot) {
        if (cell->Icon_Pilot) pilot->GetGiftShowIcon(ItemLook::Into(*cell->Icon_Pilot));
    } else if (pilotMaterial) {
        if (cell->Icon_Pilot) {
            const auto into = ItemLook::Into(*cell->Icon_Pilot);
            // The session's style tag chooses between the two icon variants of a pilot material.
            Manager<SessionFlags>().mStyleTag_ ? reward->GetIconEN(into) : reward->GetIcon(into);
        }
    } else if (const auto plane = std::dynamic_pointer_cast<PlaneItemData>(reward)) {
        if (cell->Icon_Item) plane->GetGiftShowIcon(ItemLook::Into(*cell->Icon_Item));
    } else if (reward->mBaseItemType_ == BaseItemType::eItem && cell->Icon_Item) {
        ItemLook::ShowGlyph(*cell->Icon_Item, ItemLook::GlyphOf(*reward));
        reward->GetIcon(ItemLook::Into(*cell->Icon_Item));
    }
}

void List_ItemSAComponent::ShowEquipment(const std::shared_ptr<BaseEquipmentData>& piece) {
    if (!piece || !Billing_Content) return;
    const Handle<ItemEquip> view = ItemEquip::CreateItemEquipFromPool(piece);
    if (!view) return;
    view->GetNode().SetParent(*Billing_Content);
    ItemLook::PlaceAtCentre(view->GetNode());
    view->SetClickEnable(false);
    // The list is what OnDestroy uses to return pooled views, so a view that is not added here
    // would never go back to the pool.
    mEquipItemList.push_back(view);
}

// Draws the first rewards, up to the limit given; a limit of 0 draws nothing. Equipment drawn here
// is not added to mEquipDataList, so ShownEquipment does not report it.
void List_ItemSAComponent::ShowRewards(const SharedList<BaseItemData>& rewards, size_t most) {
    size_t shown = 0;
    for (const auto& reward : rewards) {
        if (shown == most) break;
        if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(reward)) {
            ShowEquipment(piece);
        } else {
            AddCell(reward);
        }
        // Every entry uses up a place, even a null one for which no cell is made.
        ++shown;
    }
}

void List_ItemSAComponent::BuyWith(const SharedList<BaseItemData>& rewards, bool testPay) {
    // The product is looked up again at the press by the row's charge type, and nothing is bought
    // if it is no longer found.
    const auto product = Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(mIndex_));
    if (!product) return;
    PaymentItems payload = RewardSets::ConstructNewPaymentItems(rewards);
    // The row's flag is read at the press, so SetTestPay still counts after init. Products that
    // pass false leave the field unset.
    if (testPay) payload.set_testpay(mTestPay);
    // These two products need a field set on top of their rewards: a plane index for one, and for
    // the other a diamond amount that replaces any already in the payload.
    if (mIndex_ == Int(ePlaneLight)) payload.set_getplaneindex("11");
    if (mIndex_ == Int(eMonthCardDistinguished)) payload.set_diamond(1500);
    Manager<Payments>().PayWithUnEncryptPayload(product->payID, payload);
}

void List_ItemSAComponent::InitWithData(std::shared_ptr<KAC> data, int index) {
    if (Item_Normal) Item_Normal->GetNode().SetActive(false);
    mData = std::move(data);
    mIndex_ = index;
    const Purchases& purchases = Running<Purchases>();
    if (mData) {
        // Name, price and rewards are filled only when the pay id is known to the store. The
        // button below is wired in either case.
        const auto found = purchases.mChargePointInfos_.find(static_cast<int>(mData->payid()));
        if (found != purchases.mChargePointInfos_.end()) {
            if (Text_Title) Text_Title->SetText(found->second->name());
            if (Text) Text->SetText(found->second->price_real);
            // Gold, diamonds and goods become cells here. Equipment goes through the loop below,
            // because each piece needs an equipment view and a place in mEquipDataList.
            const auto goods = RewardSets::ConvertFrom(static_cast<int>(mData->gold()),
                                                       static_cast<int>(mData->diamond()), mData->goods(), {});
            for (const auto& reward : goods) AddCell(reward);
            for (const EquipmentItem& equipment : mData->equipments()) {
                for (auto& piece : ItemConverters::ConvertFrom(equipment)) {
                    mEquipDataList.push_back(piece);
                    ShowEquipment(piece);
                }
            }
        }
    }
    if (!Btn_Buy) return;
    Btn_Buy->OnClick.Add(this, [this] {
        ShowLog(mData ? "AllBilling " + mData->ShortDebugString() : Format("AllBilling {0}", mIndex_));
        // A row without a pack still logs the press, with its index, but buys nothing.
        if (!mData) return;
        // The payload is built from the whole pack, not from the cells drawn.
        PaymentItems payload = RewardSets::ConvertFromKAC(*mData);
        payload.set_testpay(mTestPay);
        Manager<Payments>().PayWithPayload(static_cast<int>(mData->payid()),
                                           HTTPSendClient::UEncrypt(payload.SerializeAsString()));
    });
}

void List_ItemSAComponent::init(int index) {
    mIndex_ = index;
    const auto product = Running<Purchases>().GetChargeInfoByType(static_cast<ChargeType>(index));

    if (In(index, eEquipMTSupply1, eEquipMTSupply4)) {
        // The block supply shows its material whether or not the store sells it now.
        if (Text_Title)
            Text_Title->SetText(Format(Localizer::Get("AllBilling_BlockSupply"), index - Int(eEquipMTSupply1) + 1));
        if (product && Text_Title && !product->name().empty()) Text_Title->SetText(product->name());
        if (product && Text) Text->SetText(product->price_real);
        const auto links = Links(tables::PayId::kTable, index);
        // The count is the first value of the first link, or 0 when the table gives none.
        const int count = !links.empty() && !links[0].values.empty() ? links[0].values[0] : 0;
        const auto material = Item(kBlockMaterialRow, count);
        ShowInTemplate(material);
        // Without a product the row keeps its title and material but gets no purchase handler.
        if (!product || !Btn_Buy) return;
        Btn_Buy->OnClick.Add(this, [this, material] {
            // This flag is cleared before the purchase starts, and only the block supply does so.
            Manager<CurrentBattle>().IsClickResponse = false;
            BuyWith({material}, false);
        });
        return;
    }
    if (!product) return;
    if (Text_Title && !product->name().empty()) {
        std::string title = product->name();
        // The digit tells the two growth funds apart in the list.
        if (index == Int(eNewGrowthFund)) title += "1";
        if (index == Int(eNewGrowthFund2)) title += "2";
        Text_Title->SetText(title);
    }
    if (Text) Text->SetText(product->price_real);
    if (Item_Normal) Item_Normal->GetNode().SetActive(false);
    const SharedList<BaseItemData>& rewards = product->rewards;
    SharedList<BaseItemData> list;

    // These products fix their pieces now, in mEquipDataList, so the button sells the same records
    // that the row shows.
    if (Is(index, {Int(eSupplyEquipBlue), Int(eSupplyEquipPurple), Int(eEpicGift), Int(ePerfectEpicGift)})) {
        if (index == Int(eSupplyEquipBlue)) {
            for (int k = 0; k < 2; ++k) mEquipDataList.push_back(BaseItemData::CreateBaseItem<BaseEquipmentData>(3, 2));
        } else if (index == Int(eSupplyEquipPurple)) {
            mEquipDataList.push_back(BaseItemData::CreateBaseItem<BaseEquipmentData>(4, 3));
        } else {
            for (const auto& reward : rewards) {
                // Only equipment counts towards the limit of three; other rewards are passed over
                // without using a place.
                if (mEquipDataList.size() == kMostEpicPieces) break;
                if (const auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(reward))
                    mEquipDataList.push_back(
                        BaseItemData::CreateBaseItem<BaseEquipmentData>(piece->mDataTypeIndex_, piece->mDataIndex_));
            }
        }
        // Pieces that could not be created are dropped before the list is drawn and later
        // converted for the payload.
        std::erase(mEquipDataList, nullptr);
        for (const auto& piece : mEquipDataList) ShowEquipment(piece);
        if (!Btn_Buy) return;
        Btn_Buy->OnClick.Add(this, [this, payId = product->payID] {
            // With no piece left there is nothing to sell, so the press does nothing.
            if (mEquipDataList.empty()) return;
            PaymentItems payload = RewardSets::NewPaymentItems();
            for (const EquipmentItem& equipment : ItemConverters::ConvertFrom(mEquipDataList))
                *payload.add_equipments() = equipment;
            Manager<Payments>().PayWithPayload(payId, HTTPSendClient::UEncrypt(payload.SerializeAsString()));
        });
        return;
    }

    // From here each branch sets three things: list is what the button buys, most is how many of
    // it are drawn at the end, and testPay says whether the payload carries the row's flag. A
    // branch that has drawn the row itself, or wants no cells, sets most to 0.
    bool testPay = false;
    size_t most = kMostShown;
    if (In(index, eUpgradePlaneGiftPack1, eUpgradePlaneGiftPack6)) {
        if (Text_Title && product->name().empty())
            Text_Title->SetText(
                Format(Localizer::Get("AllBilling_PowerCrystalSupply"), index - Int(eUpgradePlaneGiftPack1) + 1));
        // Only the first reward is shown, though the purchase carries all of them.
        if (!rewards.empty()) ShowInTemplate(rewards.front());
        list = rewards;
        most = 0;
    } else if (In(index, eComeBackGiftPack1, eChristmasPack5) || index == Int(ePlaneLight)) {
        list = rewards;
        most = rewards.size();
    } else if (index == Int(eMonthCardDistinguished)) {
        list = rewards;
        most = 0;
    } else if (Is(index, {Int(eDiscountsCard), Int(eHonorCard)})) {
        // The product's own rewards are not used; a single diamond item stands for both display
        // and purchase.
        list = {ItemData::CreateDiamondItem(index == Int(eDiscountsCard) ? 300 : 1500)};
        ShowInTemplate(list.front());
        most = 0;
    } else if (Is(index, {Int(eSupplyGold), 131, 132, 133, 134, 135, 139, 140, 141})) {
        const int times = index == Int(eSupplyGold)       ? 1
                          : Is(index, {131, 134, 135})    ? 5
                          : Is(index, {132, 133})         ? 10
                          : index == Int(eRescueMtPlane1) ? 2
                                                          : 4;
        // The amount is rounded first and multiplied afterwards: 43700 becomes 44000, and five
        // times that is 220000. Without three gold packs the base is 1000.
        list.push_back(ItemData::CreateGoldItem(RoundedToThousands(IdleGoldAmount(1000)) * times));
        for (const auto& reward : rewards) {
            const auto item = AsItem(reward);
            // The product's own gold is skipped, since the amount computed above takes its place.
            if (!item || item->mItemType_ == ItemType::eGold) continue;
            // An item of type 15 is replaced by row 0 of the item table with the same count.
            list.push_back(static_cast<int>(item->mItemType_) == kRandomMaterialType ? Item(0, item->mCount_) : reward);
        }
    } else if (Is(index, {227, 228, 229, 230, 237, 250, 251, 262})) {
        // Here the doubling comes before the rounding, unlike the gold supplies: 43700 doubled is
        // 87400, which gives 87000. The fallback of 0 still ends at the minimum of 1000.
        const int gold = RoundedToThousands(IdleGoldAmount(0) * (index == Int(eLevelPack30) ? 2 : 1));
        bool piece = false;
        for (const auto& reward : rewards) {
            if (const auto item = AsItem(reward)) {
                list.push_back(IsGold(reward) ? ItemData::CreateGoldItem(gold) : reward);
            } else if (!piece && std::dynamic_pointer_cast<BaseEquipmentData>(reward)) {
                piece = true;
                list.push_back(reward);
            }
        }
    } else if (In(index, eRescueMtBoss1, eRescueMtCannon3)) {
        const int perHour = Running<IdleGold>().GetCurStageGoldCountPerHour();
        for (const auto& reward : rewards) {
            if (!AsItem(reward)) continue;
            // The count of a gold reward is read as hours: 3 at 1200 gold an hour becomes 3600
            // gold. Other items pass unchanged.
            list.push_back(IsGold(reward) ? Item(kGoldRow, perHour * reward->mCount_) : reward);
        }
    } else if (Is(index, {Int(eLevelPackNew20), Int(eLoginPackNew3), Int(eStageFailedPackNew1)})) {
        const int perHour = Running<IdleGold>().GetCurStageGoldCountPerHour();
        SharedList<BaseItemData> shown;
        for (const auto& reward : rewards) {
            // Rewards of this row are drawn as the gold they are worth at the current stage. Only
            // the drawn copy is changed; the payload keeps the original rewards.
            const bool stageGold = AsItem(reward) && reward->mDataIndex_ == kStageGoldRow;
            shown.push_back(stageGold ? Item(kGoldRow, perHour * reward->mCount_) : reward);
        }
        ShowRewards(shown, kMostShown);
        list = rewards;
        // The cells are already drawn, so the shared call below must add none.
        most = 0;
        testPay = true;
    } else {
        // The cut applies to the purchase as well as the display, and the minimum keeps the end in
        // range when there are fewer than four rewards.
        list.assign(rewards.begin(),
                    rewards.begin() + static_cast<std::ptrdiff_t>(std::min(rewards.size(), kMostShown)));
        testPay = true;
    }
    ShowRewards(list, most);
    if (!Btn_Buy) return;
    // The list is captured by value because the handler runs long after this local is gone.
    Btn_Buy->OnClick.Add(this, [this, list, testPay] { BuyWith(list, testPay); });
}

void List_ItemSAComponent::OnDestroy() {
    // Pooled views are stored back one by one, and handles that are already empty are skipped. The
    // copies in mCells_ were instantiated, not taken from the pool, so they are not returned here.
    for (const auto& view : mEquipItemList)
        if (view) view->PoolStore();
    for (const auto& view : mItemList_)
        if (view) view->PoolStore();
    mEquipItemList.clear();
    mItemList_.clear();
}

REGISTER_CLASS(List_ItemSAComponent, Component);
