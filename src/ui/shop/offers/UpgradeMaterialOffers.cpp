/*
 * Draws two purchase windows for upgrade material, one for equipment and one for planes. Both
 * choose a pack from what the opener passed in, look up its charge info, fill in texts and prices,
 * and start the purchase from the Buy button. InitWithData has to come before Init, which reads
 * the stored values. Where the charge info is not found, the price texts keep what they had and
 * Buy does nothing.
 */
#include "ui/shop/offers/UpgradeMaterialOffers.h"

#include "data/Tables.h"
#include "data/hangar/PlayerPlaneData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Format.h"
#include "engine/core/data/Register.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/Purchases.h"
#include "game/session/Counts.h"
#include "game/state/Storage.h"
#include "game/state/equipment/Workshop.h"
#include "game/state/outlets/Analytics.h"
#include "protocol/common/Items.pb.h"
#include "tables/PayId.h"
#include "ui/widgets/items/ItemLook.h"

namespace {

using enum ChargeType;

constexpr int kItemTable = 11;

// Takes null, so the bound nodes can be passed without a check at each call.
void SetShown(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

}  // namespace

// Equipment material.

ChargeType UI_OfferGift_UpgradeMaterial_Equip::PackOf(int level) {
    // The limits are tested in rising order, so one upper bound per line is enough: level 40 gets
    // the second pack and level 41 the third.
    if (level <= 30) return eEquipMTSupply1;
    if (level <= 40) return eEquipMTSupply2;
    if (level <= 50) return eEquipMTSupply3;
    return eEquipMTSupply4;
}

void UI_OfferGift_UpgradeMaterial_Equip::InitWithData(GoodType type, int level, bool isPopWithEquipPage) {
    mType = type;
    mLevel = level;
    mIsPopWithEquipPage_ = isPopWithEquipPage;
}

void UI_OfferGift_UpgradeMaterial_Equip::Init() {
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, offer::CloseAction(*this, offer::CloseForm::ePlain, true));
    if (Btn_Buy) Btn_Buy->OnClick.Add(this, [this] { Buy(); });
    // Payment results for other products arrive here too. Only the four supplies close the window,
    // and the range test relies on their ChargeType values being consecutive.
    Listen("PaymentResultWithPayload", [this](const std::string& payId) {
        const int type = offer::ChargeTypeOf(offer::LenientPayId(payId));
        // The purchase road has ended the supply.
        if (type < static_cast<int>(eEquipMTSupply1) || type > static_cast<int>(eEquipMTSupply4)) return;
        offer::CloseAction(*this, offer::CloseForm::ePlain, true)();
    });
    const ChargeType pack = PackOf(mLevel);
    mChargeInfo = Running<Purchases>().GetChargeInfoByType(pack);
    if (mChargeInfo) {
        if (Text_Price) Text_Price->SetText(mChargeInfo->price_real);
        if (Text_OriginalPrice) Text_OriginalPrice->SetText(mChargeInfo->price_origin);
        // The quantity is the first value of the first link on the pack's row; without one,
        // mMtCount stays 0.
        const auto links = Links(tables::PayId::kTable, static_cast<int>(pack));
        if (!links.empty() && !links.front().values.empty()) {
            mMtCount = static_cast<int>(links.front().values.front());
            if (Text_MaterialCount) Text_MaterialCount->SetText(Counts::TileCountText(mMtCount));
        }
    }
    const ItemType material = Workshop::UpgradeMaterialOf(mType);
    // The item is created with mMtCount, so this has to follow the lookup of the quantity.
    if (material != ItemType::eNone) {
        mMtData = std::dynamic_pointer_cast<ItemData>(
            Storage::CreateBaseItem(kItemTable, static_cast<int>(material), mMtCount));
        if (mMtData && Icon_Material) {
            ItemLook::ShowGlyph(*Icon_Material, ItemLook::GlyphOf(*mMtData));
            mMtData->GetIcon(ItemLook::Into(Icon_Material));
        }
        // Named under its icon, as the plane's kit is.
        if (mMtData && Text_MaterialName) Text_MaterialName->SetText(mMtData->mName_());
    }
    // The kinds exclude one another, so at most one of these five nodes is shown.
    SetShown(Material_Weapon.Get(), mType == GoodType::eWeapon);
    SetShown(Material_Armor.Get(), mType == GoodType::eAmor);
    SetShown(Material_Chip.Get(), mType == GoodType::eMicrochip);
    SetShown(Material_Wingman.Get(), mType == GoodType::eWingman);
    SetShown(Material_Skill.Get(), mType == GoodType::eSkillEq);
    if (mIsPopWithEquipPage_) {
        constexpr const char* kShown[] = {"blocksupply1_show", "blocksupply2_show", "blocksupply3_show",
                                          "blocksupply4_show"};
        // The distance from the first supply is the index: the third pack gives 2 and so
        // "blocksupply3_show". A new pack needs its name added here in the same order.
        analytics::TrackEvent(kShown[static_cast<int>(pack) - static_cast<int>(eEquipMTSupply1)], "");
    }
}

void UI_OfferGift_UpgradeMaterial_Equip::Buy() const {
    // Both are needed: the charge info names the product, and the material goes into the payload.
    if (!mChargeInfo || !mMtData) return;
    offer::BuyWithPayload(mChargeInfo->payID, offer::PayloadOf({mMtData}));
}

// Plane material.

ChargeType UI_OfferGift_UpgradeMaterial_Plane::PackOf(GiftType gift) {
    if (gift == GiftType::eGt_none) return eNone;
    // The gift's value is an offset from the first pack, so a gift of value 2 gives the pack two
    // places after it. That ties the order of GiftType to the order of ChargeType; eGt_none is
    // answered above.
    return static_cast<ChargeType>(static_cast<int>(eUpgradePlaneGiftPack1) + static_cast<int>(gift));
}

Handle<UI_OfferGift_UpgradeMaterial_Plane> UI_OfferGift_UpgradeMaterial_Plane::Open(
    std::shared_ptr<PlayerPlaneData> plane, GiftType gift) {
    const auto windows = UI_Manager::GetInstance();
    const auto window =
        windows ? windows->CreateAndAddWindowByName<UI_OfferGift_UpgradeMaterial_Plane>(kName) : nullptr;
    // When no window could be created, the data is dropped and the caller gets an empty handle.
    if (window) window->InitWithData(std::move(plane), gift);
    return window;
}

void UI_OfferGift_UpgradeMaterial_Plane::InitWithData(std::shared_ptr<PlayerPlaneData> plane, GiftType gift) {
    mPlaneData_ = std::move(plane);
    mGt_ = gift;
}

void UI_OfferGift_UpgradeMaterial_Plane::Init() {
    InitListener();
    InitUI();
}

void UI_OfferGift_UpgradeMaterial_Plane::InitListener() {
    offer::WireClose(*this, {Btn_Close.Get()}, nullptr, offer::CloseAction(*this, offer::CloseForm::eRemoval, true));
    if (Btn_Buy)
        Btn_Buy->OnClick.Add(this, [this] {
            // The listener is wired before InitUI sets mChargeInfo_, so the field is read at the
            // time of the press.
            if (mChargeInfo_) offer::BuyConstructed(mChargeInfo_->payID, mChargeInfo_->rewards);
        });
}

void UI_OfferGift_UpgradeMaterial_Plane::InitUI() {
    if (!mPlaneData_) return;
    for (const PlaneExtraAB& ability : mPlaneData_->mABList_) {
        // Takes the first ability in list order above the plane's level. At level 20, with
        // abilities at 10, 20 and 30, the one at 30 is shown, as one equal to the level counts as
        // unlocked.
        if (ability.mActiveLv_ <= mPlaneData_->mLv_) continue;
        if (Text_status) Text_status->SetText(Format(ability.mDescription_(), ability.mABValue_));
        // The label's own text is the pattern and is overwritten by the result, so this works once
        // per window.
        if (Text_UnlockLevel) Text_UnlockLevel->SetText(Format(Text_UnlockLevel->GetText(), ability.mActiveLv_));
        SetShown(Bg_Type.Get(), ability.mEffectAllTag_);
        break;
    }
    const ChargeType pack = PackOf(mGt_);
    mChargeInfo_ = pack == eNone ? nullptr : Running<Purchases>().GetChargeInfoByType(pack);
    // Placed before the return below, so the status is hidden for these two gifts even without
    // charge info.
    if (mGt_ == GiftType::eGt_five || mGt_ == GiftType::eGt_six) SetShown(Bg_Status.Get(), false);
    // The texts below read the first reward, so an empty list must stop here.
    if (!mChargeInfo_ || mChargeInfo_->rewards.empty()) return;
    if (Text_MaterialCount) Text_MaterialCount->SetText(Counts::TileCountText(mChargeInfo_->rewards.front()->mCount_));
    if (Text_MaterialName) Text_MaterialName->SetText(mChargeInfo_->rewards.front()->mName_());
    if (Text_OriginalPrice) Text_OriginalPrice->SetText(mChargeInfo_->price_origin);
    if (Text_Price) Text_Price->SetText(mChargeInfo_->price_real);
}

REGISTER_CLASS(UI_OfferGift_UpgradeMaterial_Equip, OfferWindow);
REGISTER_CLASS(UI_OfferGift_UpgradeMaterial_Plane, OfferWindow);
