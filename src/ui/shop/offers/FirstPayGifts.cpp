/*
 * Runs the windows of the first-payment gift, from picking one by generation tag to settling a
 * confirmed purchase. WindowOf names the window, and InitOpened hands it the player's offer
 * through InitWithKAC, which only stores data; Init draws from that data, so it needs InitWithKAC
 * to have run. Three generations share FirstPayRowWindow::Init, which calls subclass hooks for the
 * cell, the description, the buying and an extra part at the end, while the last generation has an
 * Init of its own. The two weapon windows also borrow display objects of the scene through
 * FirstPayModel, which has to put them back when the window goes.
 */
#include "ui/shop/offers/FirstPayGifts.h"

#include <array>

#include "data/Tables.h"
#include "data/equipment/BaseEquipmentData.h"
#include "data/hangar/HangarTypes.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/assets/Assets.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/localization/TextList.h"
#include "framework/windows/UI_Manager.h"
#include "game/flow/registries/SceneRegistry.h"
#include "game/offers/HomePopFlags.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/session/SessionServices.h"
#include "game/state/Roster.h"
#include "game/state/Storage.h"
#include "game/state/equipment/EquipmentBag.h"
#include "game/state/outlets/Analytics.h"
#include "game/sync/ChargePoints.h"
#include "net/convert/ItemConverters.h"
#include "ops/payment/PaymentOps.h"
#include "protocol/common/Items.pb.h"
#include "protocol/common/Offers.pb.h"
#include "ui/hangar/ModelStage.h"
#include "ui/shop/offers/EquipChoiceCells.h"
#include "ui/shop/offers/MonthlyPacks.h"
#include "ui/widgets/items/ItemLook.h"
#include "ui/widgets/kit/ButtonLook.h"

namespace {

// These table and row pairs also stand as bare numbers in LeadingOf in FirstPayCard.cpp. Both
// places have to change together, or the card and the window would list different leading rewards
// for one generation.
constexpr int kPlaneTable = 1;
constexpr int kWeaponTable = 3;
constexpr int kFixedWeaponRow = 3;
constexpr int kCometRow = 1;
constexpr int kGreyRow = 6;
constexpr int kModelColumn = 6;
constexpr int kChooseWeaponTip = 186;
/// Where the selection frame waits, out of sight, until a weapon is chosen.
constexpr Vec3 kFrameAway{0.f, 2000.f, 0.f};

constexpr std::string_view kGiftCategory = "ShowGameGift";

bool Owns(PlaneType type) {
    return Running<Roster>().IsPlaneGot(type);
}

void DrawCell(Node& cell, const std::shared_ptr<BaseItemData>& reward) {
    // Each row window uses a cell with its own subclass of FirstPayRewardCell, so the search goes
    // by the common base and stops at the first match.
    for (const auto& component : cell.Components()) {
        if (auto* rewardCell = dynamic_cast<FirstPayRewardCell*>(component)) return rewardCell->InitWithData(reward);
    }
}

}  // namespace

// The gift's generations.

namespace first_pay {

std::string_view WindowOf(int tag) {
    // An unknown tag gives the same empty name as a plane already owned, so a caller has to test
    // for the empty name and cannot tell the two cases apart.
    switch (tag) {
        case 0:
            return UI_OfferGift_SpecialGift_Comet_Old::kName;
        case 1:
            return UI_OfferGift_SpecialGift_Comet_New::kName;
        case 2:
            return Owns(PlaneType::PlaneComet) ? std::string_view() : UI_OfferGift_SpecialGift_Comet::kName;
        case 3:
            return Owns(PlaneType::PlaneGrey) ? std::string_view() : UI_OfferGift_SpecialGift_Comet_New2022::kName;
        default:
            return {};
    }
}

void InitOpened(const Handle<UI_WindowBase>& window, bool isClick, bool isTotalPayGoTo) {
    if (!window) return;
    auto* gift = dynamic_cast<FirstPayGiftWindow*>(window.Get());
    const auto& payment = Running<Purchases>().mPaymentKAC_;
    // If the payment data or its special gift is absent, the window keeps its defaults: no product
    // and an empty reward list.
    if (gift && payment && payment->has_specialgift())
        gift->InitWithKAC(payment->specialgift(), isClick, isTotalPayGoTo);
}

void InitOpened(const Handle<Node>& window, bool isClick, bool isTotalPayGoTo) {
    // A node without a gift window yields an empty handle, which the other overload turns away.
    if (window) InitOpened(Handle<UI_WindowBase>(window->GetComponent<FirstPayGiftWindow>()), isClick, isTotalPayGoTo);
}

}  // namespace first_pay

void FirstPayGiftWindow::InitWithKAC(const KAC& pack, bool isClick, bool isTotalPayGoTo) {
    mKac_ = std::make_shared<KAC>(pack);
    IsClickOpen = isClick;
    mIsTotalPayGoTo_ = isTotalPayGoTo;
    mChargeData = Running<ChargePoints>().GetChargeInfoByPayId(static_cast<int>(pack.payid()));
    // Clearing comes before the early return, so a second call that finds no product does not
    // leave the rewards of the previous offer behind.
    mRewardList.clear();
    if (!mChargeData && !ListsWithoutProduct()) return;
    // Leading() is null for the generation with a weapon choice, so its list holds only the
    // offer's own goods, and Buy adds the chosen weapon later.
    mRewardList = offer::KacRewards(pack, Leading());
}

void FirstPayGiftWindow::OnBought(bool velkChannel) {
    analytics::TrackEvent(kGiftCategory,
                          IsClickOpen ? "text,discountpack_buy_interface" : "text,discountpack_buy_initiative");
    // The recharge event is extra: it is sent only if the window was opened with isTotalPayGoTo,
    // and velkChannel picks which of the two trackers receives it.
    if (mIsTotalPayGoTo_) {
        if (velkChannel) {
            analytics::TrackOwnEvent("buy_recharge_firstpack");
        } else {
            analytics::TrackEvent("buy_recharge_firstpack");
        }
    }
    PaymentOps::GetPiggBankData(nullptr);
    Close(true);
}

void FirstPayGiftWindow::OnOfferDisposed() {
    // The subclass cleans up first, while its stage handles are still there. This method is final,
    // so a new window adds its clean-up through OnFirstPayDisposed and cannot skip the flag or the
    // refresh.
    OnFirstPayDisposed();
    // The flag is set before the refresh goes out, so a listener that reads it finds the gift
    // already seen.
    Manager<HomePopFlags>().mIsShowFirstPaymanetGift_ = true;
    UI_Manager::Refresh("PagePlay_CheckFirstPayMarkHint", "");
}

// The model stage.

void FirstPayModel::SetUp() {
    const SceneRegistry& scene = Manager<SceneRegistry>();
    mPlaneObj_Equip = scene.GetRegisterGameObject("PlaneObj_equip");
    mPlaneObj_Select = scene.GetRegisterGameObject("PlaneObj_select");
    mPlaneObj_Show = scene.GetRegisterGameObject("PlaneObj_show");
    mEquipObj_Show = scene.GetRegisterGameObject("EquipObj_show");
    // The positions have to be saved before the loop below moves the planes to zero. A second
    // SetUp without a Restore between them would save those zeros as the resting places.
    if (mPlaneObj_Equip) mPlaneEquipObjPos = mPlaneObj_Equip->LocalPosition();
    // Restore uses this one position for both the select and the show object, so the two have to
    // share a resting place in the scene.
    if (mPlaneObj_Select) mPlaneSeleceAndShowObjPos = mPlaneObj_Select->LocalPosition();
    for (const Handle<Node>& plane : {mPlaneObj_Equip, mPlaneObj_Select, mPlaneObj_Show})
        if (plane) plane->SetLocalPosition(Vec3(0.f));
    if (mEquipObj_Show) mEquipObj_Show->SetActive(true);
}

// The piece and the image are taken by value so that they live in the routine across the wait. The
// owner is only a reference and has to outlive the load.
Routine FirstPayModel::Load(const Component& owner, std::shared_ptr<BaseEquipmentData> piece, Handle<Node> image) {
    if (!piece || !mEquipObj_Show) co_return;
    const std::string path =
        Cell(Column<std::string>{TableId{DataSet::eSecond, kWeaponTable}, kModelColumn}, piece->mDataIndex_);
    if (path.empty()) co_return;
    Handle<Node> prefab;
    co_await Assets::AwaitPrefab(owner, path, prefab);
    // The stage is tested again because the scene may have dropped it during the wait. The old
    // model is destroyed only after this point, so it stays visible until its successor is ready,
    // and a failed load leaves it in place.
    if (!prefab || !mEquipObj_Show) co_return;
    for (const Handle<Node>& child : mEquipObj_Show->Children()) child->Destroy();
    ModelStage::Place(*prefab, mEquipObj_Show);
    if (image) image->SetActive(true);
}

// Runs even if SetUp never did, as in the fixed-weapon window without a product; the handles are
// then empty and nothing in the scene is touched.
void FirstPayModel::Restore() {
    if (mEquipObj_Show) {
        for (const Handle<Node>& child : mEquipObj_Show->Children()) child->Destroy();
    }
    if (mPlaneObj_Equip) mPlaneObj_Equip->SetLocalPosition(mPlaneEquipObjPos);
    for (const Handle<Node>& plane : {mPlaneObj_Select, mPlaneObj_Show})
        if (plane) plane->SetLocalPosition(mPlaneSeleceAndShowObjPos);
    if (mEquipObj_Show) mEquipObj_Show->SetActive(false);
}

// The reward cells.

void FirstPayRewardCell::InitWithData(const std::shared_ptr<BaseItemData>& data) {
    // The data is stored before the null test because OnStart decides by it whether the cell takes
    // taps. The cell therefore has to be filled before it starts.
    mData_ = data;
    if (!data) return;
    if (Text_Count) {
        Text_Count->SetText(Counts::TileCountText(data->mCount_));
        Text_Count.SetActive(data->mCount_ > 0);
    }
    Bg_BoxPurple.SetActive(FramesPieces() && data->mBaseItemType_ == BaseItemType::eEquipment);
    if (Img_Icon) {
        ItemLook::ShowGlyph(*Img_Icon, ItemLook::GlyphOf(*data));
        data->GetIcon(ItemLook::Into(Img_Icon));
    }
}

void FirstPayRewardCell::OnStart() {
    if (!mData_ || !SrcType) return;
    SrcType->OnClick.Add(this, [this] {
        // The reward is read at the moment of the tap, so a cell filled again later opens its new
        // reward.
        offer::OpenRewardDetail(mData_, OpensPlanes() ? offer::PlaneDetail::eOwnRecord : offer::PlaneDetail::eNone);
    });
}

// The windows with a reward row.

void FirstPayRowWindow::Init() {
    const auto close = offer::CloseAction(*this, CloseFormOf(), true);
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, close);
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { Buy(); });
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        if (!mChargeData || offer::LenientPayId(text) != mChargeData->payID) return;
        // The flag comes from the node's name, not from the class: it is false for the
        // fixed-weapon window and true for the other row windows.
        OnBought(GetNode().Name() != UI_OfferGift_SpecialGift_Comet_Old::kName);
    });
    const Handle<Node> cellTemplate = ModelStage::FindDeep(GetNode(), CellName());
    // The template is hidden before the row is filled and stays hidden if there is nothing to fill
    // it with.
    if (cellTemplate) cellTemplate->SetActive(false);
    if (mChargeData) offer::ShowPrice(*mChargeData, Price.Get(), Text_OriginalPrice.Get());
    if (cellTemplate) mCells_ = offer::FillRow(*cellTemplate, mRewardList, &DrawCell);
    // In the choice window this first text is still empty, since its parts are built in InitOwn,
    // which then writes the description again.
    if (Text_Desc_1) Text_Desc_1->SetText(Description());
    InitOwn();
}

std::string FirstPayRowWindow::Description() const {
    return offer::RewardDescription(mRewardList);
}

std::shared_ptr<BaseItemData> UI_OfferGift_SpecialGift_Comet::Leading() const {
    return Storage::CreateBaseItem(kPlaneTable, kCometRow, 1);
}

void UI_OfferGift_SpecialGift_Comet::Buy() {
    if (mChargeData) offer::BuyWithRewards(mChargeData->payID, mRewardList, offer::IndexField::ePlane);
}

std::shared_ptr<BaseItemData> UI_OfferGift_SpecialGift_Comet_Old::Leading() const {
    return Storage::CreateBaseItem(kWeaponTable, kFixedWeaponRow, 1);
}

void UI_OfferGift_SpecialGift_Comet_Old::Buy() {
    // The leading weapon goes with the equipment of the payload.
    if (mChargeData) offer::BuyWithRewards(mChargeData->payID, mRewardList);
}

void UI_OfferGift_SpecialGift_Comet_Old::InitOwn() {
    // Without a product the rewards are still listed, but the stage stays untouched and no opening
    // is tracked.
    if (!mChargeData) return;
    mModel.SetUp();
    // The leading weapon comes first in the list. If the first entry is not equipment, the cast
    // gives null and Load ends at once.
    if (!mRewardList.empty())
        StartRoutine(mModel.Load(*this, std::dynamic_pointer_cast<BaseEquipmentData>(mRewardList.front()),
                                 Handle<Node>(Model_Equip.Get())));
    if (!IsClickOpen) analytics::TrackEvent(kGiftCategory, "text,discountpack_initiative");
}

void UI_OfferGift_SpecialGift_Comet_New::InitOwn() {
    mRewardParts.clear();
    for (const auto& reward : mRewardList)
        if (reward) mRewardParts.push_back(Format("{0} {1}", reward->mName_(), Counts::TileCountText(reward->mCount_)));
    // The parts have to be complete before this call, because Description joins them rather than
    // reading the reward list.
    if (Text_Desc_1) Text_Desc_1->SetText(Description());
    mModel.SetUp();

    mSelectWeaponList.clear();
    if (mChargeData) {
        for (const auto& reward : mChargeData->rewards) {
            auto piece = std::dynamic_pointer_cast<BaseEquipmentData>(reward);
            // The product's list may hold other goods, and only weapons can be chosen. The
            // position in this filtered list, not in the product's, is the index that the cells,
            // Select and Buy share.
            if (piece && reward->mBaseItemType_ == BaseItemType::eEquipment && piece->mGoodType_ == GoodType::eWeapon)
                mSelectWeaponList.push_back(piece);
        }
    }
    // The event carries the chosen cell's index as text; the pay id parser serves here only to
    // turn it into a number.
    Listen("FirstPayGift_SelectEquip", [this](const std::string& text) { Select(offer::LenientPayId(text)); });
    // The scroll view is off while its cells are added and comes back one frame later, when the
    // new content can have been laid out.
    if (WeaponSelectList) WeaponSelectList->SetEnabled(false);
    if (EquipSeItem && Weapon_Group) {
        EquipSeItem->SetActive(false);
        for (int index = 0; index < static_cast<int>(mSelectWeaponList.size()); ++index) {
            const Handle<Node> cell = Instantiate(*EquipSeItem, Handle<Node>(Weapon_Group.Get()));
            if (const auto choice = cell->GetComponent<EquipSeItemSAComponent>())
                choice->InitWithData(mSelectWeaponList[index], index);
            // The template was switched off above, so each clone has to be switched on by itself.
            cell->SetActive(true);
            mSelectedItemList.push_back(cell);
        }
    }
    CallAfter(Frames(1), [this] {
        if (WeaponSelectList) WeaponSelectList->SetEnabled(true);
    });
    if (Img_Selected) Img_Selected->SetLocalPosition(kFrameAway);
    // The price buys nothing until a weapon is chosen; a tap says so.
    if (Btn_Buy) button_look::ShowCanAct(Btn_Buy->GetNode(), false);
    if (Text_TMP_Desc) Text_TMP_Desc->SetText("");
    if (!IsClickOpen) analytics::TrackEvent(kGiftCategory, "text,discountpack_initiative");
}

std::string UI_OfferGift_SpecialGift_Comet_New::Description() const {
    // The index is -1 until a choice is made, and then only the fixed goods are listed. With two
    // such goods, a chosen weapon makes the list three entries long.
    if (mCurSelectedWeaponIndex < 0) return TextList(mRewardParts);
    const auto& chosen = mSelectWeaponList[mCurSelectedWeaponIndex];
    // The chosen weapon leads the list, as its name leads the window.
    std::vector<std::string> parts{Format("{0} {1}", chosen->mName_(), Counts::TileCountText(chosen->mCount_))};
    parts.insert(parts.end(), mRewardParts.begin(), mRewardParts.end());
    return TextList(parts);
}

void UI_OfferGift_SpecialGift_Comet_New::Select(int index) {
    // This is the only place that sets the index, so the range test here is what lets Description
    // and Buy use it without testing the upper bound.
    if (index < 0 || index >= static_cast<int>(mSelectWeaponList.size())) return;
    Standby.SetActive(false);
    // The index has to be set before the description is written, since Description reads it to put
    // the weapon first.
    mCurSelectedWeaponIndex = index;
    if (Btn_Buy) button_look::ShowCanAct(Btn_Buy->GetNode(), true);
    const auto& chosen = mSelectWeaponList[index];
    if (Text_TMP_Desc) Text_TMP_Desc->SetText(chosen->mDescription_());
    if (Text_Desc_1) Text_Desc_1->SetText(Description());
    // The frame is moved one frame later because a cell's position depends on the layout, which
    // may not have run yet when the choice arrives.
    CallAfter(Frames(1), [this, index] {
        if (Img_Selected && index < static_cast<int>(mSelectedItemList.size()) && mSelectedItemList[index])
            Img_Selected->SetLocalPosition(mSelectedItemList[index]->LocalPosition());
    });
    StartRoutine(mModel.Load(*this, chosen, Handle<Node>(Model_Equip.Get())));
}

void UI_OfferGift_SpecialGift_Comet_New::Buy() {
    if (mCurSelectedWeaponIndex < 0 || !mChargeData) return SessionServices::ShowTips(kChooseWeaponTip);
    // The reward list has no weapon in this generation, so the payload would lack the chosen piece
    // without the line that appends it.
    PaymentItems payload = offer::PayloadOf(mRewardList);
    *payload.add_equipments() = ItemConverters::ConvertFrom(*mSelectWeaponList[mCurSelectedWeaponIndex]);
    offer::BuyWithPayload(mChargeData->payID, payload);
}

// The gift boxes of the last generation.

std::shared_ptr<BaseItemData> UI_OfferGift_SpecialGift_Comet_New2022::Leading() const {
    return Storage::CreateBaseItem(kPlaneTable, kGreyRow, 1);
}

void UI_OfferGift_SpecialGift_Comet_New2022::Init() {
    Bg_Box.SetActive(false);
    if (mChargeData) {
        // The laid-out text is itself the pattern: "Now {0}" with a price of 4.99 becomes "Now
        // 4.99". The placeholder is gone afterwards, so a second pass over the same text could not
        // insert a new price.
        if (Text_3) Text_3->SetText(Format(Text_3->GetText(), mChargeData->price_real));
        if (Text_4) Text_4->SetText(Format(Text_4->GetText(), mChargeData->price_origin));
    }
    if (Bg_Box && SpecialGiftCometPopup_ItemNew) {
        for (const auto& reward : mRewardList) {
            const Handle<Node> box = Instantiate(*Bg_Box, Handle<Node>(SpecialGiftCometPopup_ItemNew.Get()));
            box->SetActive(true);
            if (const auto cell = box->GetComponent<Bg_BoxSAComponent>()) cell->InitWithData(reward);
        }
    }
    if (Text_Desc_1) Text_Desc_1->SetText(offer::RewardDescription(mRewardList));
    const auto close = offer::CloseAction(*this, offer::CloseForm::ePlain, true);
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, close);
    Listen("PaymentResultWithPayload", [this](const std::string& text) {
        // Text that gives no pay id yields an empty value and is ignored.
        const std::optional<int> payId = offer::StrictPayId(text);
        if (!mChargeData || !payId || *payId != mChargeData->payID) return;
        // This window does not go through OnBought, so a change to the bookkeeping there does not
        // reach it.
        if (mIsTotalPayGoTo_) analytics::TrackOwnEvent("buy_recharge_firstpack");
        Close(true);
    });
    if (Btn_Buy)
        Btn_Buy->OnClick.Add(this, [this] {
            if (mChargeData) offer::BuyWithRewards(mChargeData->payID, mRewardList, offer::IndexField::ePlane);
        });
}

// The second argument is the direct C++ base of the first, so a change of inheritance in the
// header has to be repeated here.
REGISTER_CLASS(FirstPayGiftWindow, OfferWindow);
REGISTER_CLASS(FirstPayRowWindow, FirstPayGiftWindow);
REGISTER_CLASS(UI_OfferGift_SpecialGift_Comet, FirstPayRowWindow);
REGISTER_CLASS(UI_OfferGift_SpecialGift_Comet_Old, FirstPayRowWindow);
REGISTER_CLASS(UI_OfferGift_SpecialGift_Comet_New, FirstPayRowWindow);
REGISTER_CLASS(UI_OfferGift_SpecialGift_Comet_New2022, FirstPayGiftWindow);
REGISTER_CLASS(FirstPayRewardCell, Component);
REGISTER_CLASS(SpecialGiftCometPopup_ItemSAComponent, FirstPayRewardCell);
REGISTER_CLASS(SpecialGiftCometPopup_ItemNewSAComponent, FirstPayRewardCell);
REGISTER_CLASS(SpecialGiftCometPopup_ItemOldSAComponent, FirstPayRewardCell);
