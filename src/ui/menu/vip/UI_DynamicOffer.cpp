/*
 * Sells one pack that the server defines. InitWithData has to run before Init, since it gathers
 * the record, picture name, price and rewards that Init checks and shows; Init leaves through
 * CloseNow if one of the first three is missing. A tap on Btn_Buy only starts the payment. The
 * window then waits for the PaymentResultWithPayload event, whose handler records the purchase,
 * closes the window and asks for a new check of the dynamic offers.
 */
#include "ui/menu/vip/UI_DynamicOffer.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/equipment/BaseEquipmentData.h"
#include "data/items/ItemData.h"
#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Log.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Bitmap.h"
#include "engine/render/assets/Texture.h"
#include "framework/localization/Localizer.h"
#include "game/Facets.h"
#include "game/flow/CurrentBattle.h"
#include "game/offers/GiftOffers.h"
#include "game/payments/Payments.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionServices.h"
#include "net/convert/ItemConverters.h"
#include "net/convert/RewardSets.h"
#include "protocol/common/Offers.pb.h"
#include "save/PlayerArchive.h"
#include "save/sections/offers/OfferSections.h"
#include "services/bundles/AssetBundleManager.h"
#include "ui/shop/offers/OfferWindow.h"
#include "ui/widgets/input/BackKeyControl.h"

void UI_DynamicOffer::InitWithData(std::shared_ptr<DynamicOffer> data) {
    mOfferData = std::move(data);
    if (!mOfferData) return;
    mImgName = SessionServices::PictureFileName(mOfferData->imageurl());
    // mChargeInfo stays null when the purchases know no such pay id, and Init then closes the
    // window.
    if (const auto* info = Running<Purchases>().mChargePointInfos_.TryGet(static_cast<int>(mOfferData->payid())))
        mChargeInfo = *info;
    // Emptied first, so a second call does not list the goods twice. One equipment record can
    // yield several pieces, a goods record one item or none.
    mRewards.clear();
    for (const auto& equipment : mOfferData->equipments())
        for (auto& piece : ItemConverters::ConvertFrom(equipment)) mRewards.push_back(std::move(piece));
    for (const auto& goods : mOfferData->goods())
        if (auto item = ItemConverters::ConvertFrom(goods)) mRewards.push_back(std::move(item));
}

void UI_DynamicOffer::Init() {
    Btn_Close->OnClick.Add(this, [this] { CloseNow(); });
    Panel->OnClick.Add(this, [this](const PointerEvent&) { CloseNow(); });
    BackKeyControl::GetInstance()->registUIWindow(GetNode(), [this] { CloseNow(); });
    if (!mOfferData || !mChargeInfo || mImgName.empty()) return CloseNow();

    const auto bundles = AssetBundleManager::GetInstance();
    const std::filesystem::path folder =
        bundles && bundles->bundleData ? bundles->bundleData->downloadPath : std::filesystem::path{};
    std::error_code error;
    // The error_code overload of exists reports a failed lookup as false instead of throwing,
    // which matters here because the try block starts further down.
    if (folder.empty() || !std::filesystem::exists(folder / mImgName, error)) return CloseNow();
    try {
        std::ifstream file(folder / mImgName, std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        Popup->SetTexture(std::make_shared<Texture>(Bitmap::Decode(bytes.str())));
        Popup->SetNativeSize();
    } catch (const std::exception& failure) {
        Log::Warning("[ UI_DynamicOffer:]the offer's picture does not read: {}", failure.what());
        return CloseNow();
    }
    // The calendar names the offer's title by its text key, so that it reads in the player's language.
    Text_Title->SetText(Localizer::Get(mOfferData->title()));
    Rewards->Show(mRewards, false);
    Text_Contents->SetText(offer::RewardDescription(mRewards));
    Text_OriginalPrice->SetText(mChargeInfo->price_origin);
    // Without a discount the price before it is the same price again.
    Text_OriginalPrice.SetActive(mChargeInfo->price_origin != mChargeInfo->price_real);
    Text_Price->SetText(mChargeInfo->price_real);
    Btn_Buy->OnClick.Add(this, [this] {
        Manager<Payments>().PayWithUnEncryptPayload(mChargeInfo->payID, RewardSets::ConstructNewPaymentItems(mRewards));
    });
    Listen("PaymentResultWithPayload", &UI_DynamicOffer::OnPaymentResult);
}

// The event carries a pay id as text; a text that is no number, or another product's id, is
// ignored. The handler grants no goods itself. It stores the offer's start time under the pay id,
// say 1000 under 31, and saves before the refresh goes out, so that handlers of the refresh find
// the purchase recorded.
void UI_DynamicOffer::OnPaymentResult(const std::string& text) {
    const auto payId = TryParse<int>(text);
    if (!payId || !mChargeInfo || *payId != mChargeInfo->payID || !mOfferData) return;
    Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_[*payId] = static_cast<int64_t>(mOfferData->starttime());
    OfferSections::SaveChargePointInfo(CurrentArchive(), true);
    CloseNow();
    UI_Manager::Refresh("CheckDynamicOffers");
}

// The shared exit of the close button, the backdrop, the back key, the failed checks in Init and a
// finished purchase; it clears IsClickResponse each time.
void UI_DynamicOffer::CloseNow() {
    Manager<CurrentBattle>().IsClickResponse = false;
    UI_Manager::GetInstance()->RemoveWindowByObj(GetNode(), true);
}

// The back key handler holds this window's bare pointer and is taken out before the base class
// disposes of the window.
void UI_DynamicOffer::OnDisposed() {
    if (const auto keys = BackKeyControl::GetInstance()) keys->removeUIWindow(GetNode());
    UI_WindowBase::OnDisposed();
}

void UI_DynamicOffer::ShowLog(const std::string& content) const {
    Log::Info("[ UI_DynamicOffer:]{}", content);
}

REGISTER_CLASS(UI_DynamicOffer, UI_WindowBase);
