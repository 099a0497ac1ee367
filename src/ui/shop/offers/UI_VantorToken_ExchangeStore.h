#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/text/InputField.h"
#include "framework/collections/Shared.h"
#include "ui/shop/offers/OfferWindow.h"

class ItemShow;
class VantorExchange;
class VantorExchangeScrollController;

/// The token store: the server's offers for the player's stage, each exchanged in a quantity that the panel chooses
/// within the exchanges left and what the player holds of its costs.
class UI_VantorToken_ExchangeStore final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_VantorToken_ExchangeStore";

    void Init() override;

    void CheckNotch();
    void RefreshVantorCoinCount();
    /// Opens the quantity panel when it is hidden, closes it when it shows; nothing while it moves.
    void OprateRedeemDes();
    /// The panel for the offer at `exIndex`; one that cannot be afforded once closes again at once.
    void CheckExchangeData();
    /// The highest quantity of an offer: its exchanges left, and what the holdings pay for.
    static int MaxCount(const VantorExchange& offer);

    SharedList<VantorExchange> mExchangeList;
    bool isRefreshing = false;
    int exIndex = 0;
    std::shared_ptr<VantorExchange> curExData;
    int exSelctedCount = 1;
    int exMaxCount = 0;
    Handle<ItemShow> mShowObj;
    SharedList<BaseItemData> mNeedGoods;
    bool isPopAct = false;
    bool doAfterAct = false;

    View<VantorExchangeScrollController> ExchangeStore{this, "ExchangeStore"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Text> Text_WeeklyNum{this, "Text_WeeklyNum"};
    View<Node> Panel_ExchangeStore_Redeem{this, "Panel_ExchangeStore_Redeem"};
    View<Node> PopupEx{this, "PopupEx"};
    View<Node> ItemRedeem{this, "ItemRedeem"};
    View<Button> Btn_Minus{this, "Btn_Minus"};
    View<InputField> Bg_Input_Num{this, "Bg_Input_Num"};
    View<Button> Btn_Plus{this, "Btn_Plus"};
    View<Button> Btn_Maximum{this, "Btn_Maximum"};
    View<Button> Btn_Redeem{this, "Btn_Redeem"};
    View<Button> Btn_Close_Redeem{this, "Btn_Close_Redeem"};

private:
    void OnOfferDisposed() override;
    void Back();
    void ShowCount(int count);
    void EndEdit(const std::string& text);
    void Redeem();
    /// Shows the list valid for the player's stage now, or closes the window when none is.
    void ShowValidList();
    void OnRefreshList();
};
