#include "ui/shop/ShopCells.h"

#include "data/items/BaseItemData.h"
#include "data/items/ItemData.h"
#include "data/shop/DiamondShopData.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Counts.h"
#include "game/session/HangarRequests.h"
#include "game/session/SessionFlags.h"
#include "game/state/Storage.h"
#include "game/state/Wallet.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/RewardGrants.h"
#include "game/sync/Tips.h"
#include "game/sync/catalogues/ShopCatalogue.h"
#include "ops/PlaneTcpOp.h"
#include "protocol/common/Items.pb.h"
#include "protocol/tcp/shop/Shops.pb.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

enum HourlyShelf { eOff20 = 0, eOff40 = 1, eRare = 2, eFree = 3 };
constexpr std::string_view kRefreshHourly = "RefreshDiamondShop";

/// The goods of an offer, from the entry of its shelf that the server named.
std::shared_ptr<BaseItemData> GoodsOf(const PlaneTcp::ShopItem& data, const DiamondShopData::RewardItemData** entry,
                                      QualityType* quality) {
    const auto shelf = Running<ShopCatalogue>().GetDiamondShopDataByType(static_cast<int>(data.shoptype()));
    if (!shelf || data.shopindex() >= shelf->mRewardDataList_.size()) return nullptr;
    *entry = &shelf->mRewardDataList_[data.shopindex()];
    *quality = shelf->mQt_;
    return Storage::CreateBaseItem((*entry)->mItemData_.table, (*entry)->mItemData_.row,
                                   static_cast<int>(data.shopcount()));
}

/// Equipment shows its picture at its own size; the pilots' materials have a second look for one art style.
void DrawGoods(const BaseItemData& goods, QualityType quality, const Handle<Image>& panel, const Handle<Image>& icon) {
    if (panel) Running<EquipmentCatalogue>().GetBackIconByType(quality, ItemLook::Into(panel));
    if (!icon) return;
    ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(goods));
    const auto item = dynamic_cast<const ItemData*>(&goods);
    if (!item) return goods.GetIcon(ItemLook::Into(icon, true));
    const bool pilotMaterial =
        item->mItemType_ >= ItemType::eMaterialPilot0 && item->mItemType_ <= ItemType::eMaterialPilot6;
    if (pilotMaterial && Manager<SessionFlags>().mStyleTag_) return goods.GetIconEN(ItemLook::Into(icon));
    goods.GetIcon(ItemLook::Into(icon));
}

/// What a purchase grants, and the server's gems; then the shop is drawn again.
void Bought(const std::shared_ptr<RewardItems>& increase, int diamond) {
    RewardGrants& grants = Running<RewardGrants>();
    if (increase) grants.AddRewardItems(increase.get(), true, true);
    grants.CheckDiamond(static_cast<uint32_t>(diamond));
    UI_Manager::Refresh(kRefreshHourly);
}

}  // namespace

void Btn_BuyItemSAComponent::InitWithData(const PlaneTcp::ShopItem& data, int index) {
    mIndex_ = index;
    mShopType_ = static_cast<int>(data.shoptype());
    ImageRarePanel.SetActive(mShopType_ == eRare);
    if (SrcType) SrcType->SetInteractable(!data.isgot());
    mGrayGroup_.SetActive(data.isgot());
    const DiamondShopData::RewardItemData* entry = nullptr;
    QualityType quality = QualityType::eWhite;
    const auto goods = GoodsOf(data, &entry, &quality);
    if (!goods) return;
    DrawGoods(*goods, quality, *ImageItemPanel, *imgItemIcon);
    if (Text_TMP_ItemNum) Text_TMP_ItemNum->SetText(Counts::TileCountText(data.shopcount()));
    Img_Off.SetActive(mShopType_ == eOff20 || mShopType_ == eOff40);
    Text_Off20.SetActive(mShopType_ == eOff20);
    Text_Off40.SetActive(mShopType_ == eOff40);
    mPrice_ = int64_t{entry->mPrice_} * data.shopcount();
    if (Text_TMP_ItemPrice) Text_TMP_ItemPrice->SetText(Counts::CountText(mPrice_));
    if (SrcType) {
        SrcType->OnClick.Clear();
        SrcType->OnClick.Add(this, [this] { Buy(); });
    }
}

void Btn_BuyItemSAComponent::Buy() {
    if (Running<Wallet>().DiamondCount() < mPrice_) {
        Running<Tips>().ShowTips(Tips::kNotEnoughGemsTip, true);
        return;
    }
    const int shelf = mShopType_;
    const int64_t price = mPrice_;
    // The goods are the player's even when the page has gone meanwhile.
    PlaneTcpOp::BuyDiamondHourlyShop(
        Manager<HangarRequests>().mDiamondShopVersion_, mIndex_, 0,
        [shelf, price](bool success, std::shared_ptr<RewardItems> increase, int diamond, auto) {
            if (!success) return;
            Bought(increase, diamond);
            analytics::TrackOwnEvent(shelf == eRare    ? "buy_gemshop_rare"
                                     : shelf == eOff40 ? "buy_gemshop_6"
                                                       : "buy_gemshop_8");
            analytics::TrackOwnEvent("gem_shop_gems", "value," + std::to_string(price));
        });
}

void Btn_AdvItemSAComponent::InitWithData(const PlaneTcp::ShopItem& data, int index) {
    mIndex_ = index;
    if (SrcType) SrcType->SetInteractable(!data.isgot());
    mGrayGroup_.SetActive(data.isgot());
    Mark_Hint_AdvCoin.SetActive(!data.isgot());
    const DiamondShopData::RewardItemData* entry = nullptr;
    QualityType quality = QualityType::eWhite;
    if (const auto goods = GoodsOf(data, &entry, &quality)) {
        DrawGoods(*goods, quality, *ImageItemPanel_Adv, *imgItemIcon_Adv);
        if (Text_TMP_ItemNum_Adv) Text_TMP_ItemNum_Adv->SetText(Counts::TileCountText(data.shopcount()));
    }
    if (Text_VideoTicket_Ad_Item_Num)
        Text_VideoTicket_Ad_Item_Num->SetText(std::to_string(Running<Storage>().GetMovieTicketCount()));
    if (SrcType) {
        SrcType->OnClick.Clear();
        SrcType->OnClick.Add(this, [this] { Take(); });
    }
}

void Btn_AdvItemSAComponent::Take() {
    PlaneTcpOp::BuyDiamondHourlyShop(Manager<HangarRequests>().mDiamondShopVersion_, mIndex_, 0,
                                     [](bool success, std::shared_ptr<RewardItems> increase, int diamond, auto) {
                                         if (!success) return;
                                         Bought(increase, diamond);
                                         analytics::TrackOwnEvent("gem_shop_free");
                                     });
}

REGISTER_CLASS(GemPackCell, Component);
REGISTER_CLASS(Btn_BuyGemSAComponent, GemPackCell);
REGISTER_CLASS(Btn_AdvGemSAComponent, Component);
REGISTER_CLASS(Btn_BuyCoinSAComponent, Component);
REGISTER_CLASS(Btn_AdvCoinSAComponent, Component);
REGISTER_CLASS(Btn_BuyItemSAComponent, Component);
REGISTER_CLASS(Btn_AdvItemSAComponent, Component);
