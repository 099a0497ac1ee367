/*
 * Draws the reward cells of fighter packs and runs the windows that sell a single pack. A window's
 * Init picks the usual or the come-back product, fills the cells and texts from it and wires
 * buying and closing; a payment of its own series later closes it. The come-back tag is read only
 * in Init, so it has to be set before that. FighterPackCell also serves the carousels, which
 * redraw the same cell with other rewards, so InitWithItemData must be fit to run repeatedly.
 */
#include "ui/shop/offers/FighterPacks.h"

#include "data/hangar/PlaneItemData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/core/data/TypeInfo.h"
#include "game/flow/CurrentBattle.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/MainMenuFlags.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "ui/hangar/ModelStage.h"
#include "ui/shop/offers/LegendReappear.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

/// Where the icon sits in its cell: a plane's gift picture lower than an item's icon.
constexpr float kPlaneIconHeight = 0.f;
constexpr float kItemIconHeight = 15.f;

}  // namespace

// The cells.

void FighterPackCell::InitWithItemData(std::shared_ptr<BaseItemData> data) {
    mItemData_ = std::move(data);
    // Null data leaves the old picture in place, but the stored item is now empty, so a tap opens
    // nothing.
    if (!mItemData_) return;
    if (Img_Icon) {
        const Handle<Image> icon(Img_Icon.Get());
        Vec3 at = icon->GetNode().LocalPosition();
        // An item marked as a plane whose cast fails is drawn as an ordinary item.
        const auto* plane = mItemData_->mBaseItemType_ == BaseItemType::ePlaneItem
                                ? dynamic_cast<const PlaneItemData*>(mItemData_.get())
                                : nullptr;
        // Set on each draw, because a reused cell may change from a plane at 0 to an item at 15
        // and back.
        at.y = plane ? kPlaneIconHeight : kItemIconHeight;
        icon->GetNode().SetLocalPosition(at);
        ItemLook::ShowGlyph(*icon, ItemLook::GlyphOf(*mItemData_));
        if (plane) {
            // The plane's tile takes the frame of its grade, as every window frames that plane.
            if (const auto frame = GetComponent<Image>()) ItemLook::ShowRewardFrame(*frame, *mItemData_);
            plane->GetGiftShowIcon(ItemLook::Into(icon));
        } else {
            mItemData_->GetIcon(ItemLook::Into(icon));
        }
    }
    // Hidden first, so a reused cell does not keep the count of its last reward. Rewards that are
    // not ItemData, or have a count of 0, show none.
    Text_Count.SetActive(false);
    const auto* item = dynamic_cast<const ItemData*>(mItemData_.get());
    if (item && item->mCount_ > 0 && Text_Count) {
        Text_Count->SetText(Counts::TileCountText(item->mCount_));
        Text_Count.SetActive(true);
    }
}

void FighterPackCell::OnStart() {
    if (!SrcType) return;
    SrcType->OnClick.Add(this, [this] {
        // Reads the item at the tap, so a redrawn cell opens its present reward.
        if (mItemData_) offer::OpenRewardDetail(mItemData_, offer::PlaneDetail::eItemRecord);
    });
}

void FighterPackCell::ShowLog(std::string_view text) const {
    // typeid on the object gives its actual class, so each of the cell subclasses logs under its
    // own name.
    Log::Info("[ {0}:]{1}", TypeName(typeid(*this)), text);
}

namespace fighter_packs {

std::string RewardLine(const SharedList<BaseItemData>& rewards) {
    return offer::RewardDescription(rewards, true);
}

std::vector<Handle<Node>> FillCells(Node& cellTemplate, const SharedList<BaseItemData>& rewards) {
    // Hidden before copying, and each copy is switched on only after it has been drawn.
    cellTemplate.SetActive(false);
    std::vector<Handle<Node>> cells;
    for (const auto& reward : rewards) {
        const Handle<Node> cell = Instantiate(cellTemplate, cellTemplate.Parent());
        if (const auto drawn = cell->GetComponent<FighterPackCell>()) drawn->InitWithItemData(reward);
        cell->SetActive(true);
        cell->SetLocalScale(Vec3(1.f));
        cells.push_back(cell);
    }
    return cells;
}

// The first matching window type takes the tag. The Light, Sage and Walker packs have no come-back
// product and give false.
bool SetComeBackTag(const Handle<Node>& window) {
    if (!window) return false;
    if (const auto grey = window->GetComponent<UI_OfferGift_FighterPack>()) {
        grey->SetComeBackTag();
        return true;
    }
    if (const auto dark = window->GetComponent<UI_OfferGift_FighterPack_Dark>()) {
        dark->SetComeBackTag();
        return true;
    }
    if (const auto legend = window->GetComponent<UI_OfferGift_LegendReappear>()) {
        legend->SetComeBackTag();
        return true;
    }
    return false;
}

}  // namespace fighter_packs

// The windows.

bool FighterPackWindow::IsOwnSeries(int chargeType) const {
    // Either product of the series counts, as eFighterPack and eComeBackGiftPack3 do for the Grey
    // pack. The eNone check keeps a payment of type eNone from matching a series without a
    // come-back product.
    return chargeType == static_cast<int>(Product()) ||
           (ComeBackProduct() != ChargeType::eNone && chargeType == static_cast<int>(ComeBackProduct()));
}

void FighterPackWindow::Init() {
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        if (!IsOwnSeries(offer::ChargeTypeOf(offer::LenientPayId(text)))) return;
        // Set before Close, because OnOfferDisposed reads it to tell a purchase from a plain exit.
        IsBuy = true;
        Manager<CurrentBattle>().IsClickResponse = false;
        Close(true);
    });
    const Handle<Node> cellTemplate = ModelStage::FindDeep(GetNode(), CellName());
    if (cellTemplate) {
        mList_ = cellTemplate->Parent();
        // FillCells hides the template too, but it is not called when no product is found.
        cellTemplate->SetActive(false);
    }
    const Purchases& purchases = Running<Purchases>();
    // A tag alone is not enough: a series without a come-back product keeps selling its usual one.
    const bool comeBack = mComeBackTag && ComeBackProduct() != ChargeType::eNone;
    fightPackChargePoint = purchases.GetChargeInfoByType(comeBack ? ComeBackProduct() : Product());
    const bool discount = !IsNew();
    // Exactly one badge is chosen: Text50 for the usual discount, Text75 for the come-back offer,
    // TextNew for a pack marked as new.
    Text50.SetActive(discount && !comeBack);
    Text75.SetActive(discount && comeBack);
    TextNew.SetActive(!discount);
    const auto close = offer::CloseAction(*this, offer::CloseForm::eRemoval, true);
    // Without a product the window shows no reward cells and leaves the price texts as they were.
    if (fightPackChargePoint) {
        if (cellTemplate) mCells_ = fighter_packs::FillCells(*cellTemplate, fightPackChargePoint->rewards);
        if (Text_Desc_1) Text_Desc_1->SetText(fighter_packs::RewardLine(fightPackChargePoint->rewards));
        if (Btn_Buy) {
            Btn_Buy->OnClick.Add(this, [this] {
                if (fightPackChargePoint)
                    offer::BuyConstructed(fightPackChargePoint->payID, fightPackChargePoint->rewards);
            });
        }
        offer::WireClose(*this, {Btn_Close.Get()}, Panel.Get(), close, false);
        if (Price) Price->SetText(fightPackChargePoint->price_real);
        // The come-back price is set against the series' usual price before its discount.
        const auto against = comeBack ? purchases.GetChargeInfoByType(Product()) : fightPackChargePoint;
        if (Text_OriginalPrice && against) Text_OriginalPrice->SetText(against->price_origin);
    }
    // Runs with or without a product, passing the same close action but no button or panel.
    offer::WireClose(*this, {}, nullptr, close);
    // The Sage pack returns an empty name and so sends no event.
    if (!ShowEvent().empty()) analytics::TrackEvent(ShowEvent());
}

void FighterPackWindow::OnOfferDisposed() {
    // IsBuy becomes true only on a payment of this series, so any other way out raises the main
    // menu's flag.
    if (!IsBuy) Manager<MainMenuFlags>().IsBackFromTurialPlaneGift = true;
}

REGISTER_CLASS(FighterPackCell, Component);
// A new pack cell has to derive from FighterPackCell, since FillCells and the carousel look for
// that type on each copy.
REGISTER_CLASS(FighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(DarkFighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(LightFighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(SageFighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(WalkerFighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(AllFighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(AllLimitOffFighterPackPopup_ItemSAComponent, FighterPackCell);
REGISTER_CLASS(FighterPackWindow, OfferWindow);
REGISTER_CLASS(UI_OfferGift_FighterPack, FighterPackWindow);
REGISTER_CLASS(UI_OfferGift_FighterPack_Dark, FighterPackWindow);
REGISTER_CLASS(UI_OfferGift_FighterPack_Light, FighterPackWindow);
REGISTER_CLASS(UI_OfferGift_FighterPack_Sage, FighterPackWindow);
REGISTER_CLASS(UI_OfferGift_FighterPack_Walker, FighterPackWindow);
