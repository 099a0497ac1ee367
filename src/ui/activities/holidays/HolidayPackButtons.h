#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class ChargePointInfo;

/// What one holiday's pack buttons differ in: their packs, their labels and what a purchase reports.
struct HolidayPackLook {
    const char* name;
    /// The charge types of the five packs, first and last.
    int firstChargeType;
    int lastChargeType;
    const char* countLabel;
    const char* fifthMarker;
    /// The analytics category that a purchase of the button's own pack sends, or none.
    const char* purchaseCategory;
};

/// A paid pack of a holiday's tokens in the holiday window's shop strip: its price, the tokens it brings and, on the
/// fifth, the best-value marker. A tap buys it with the pack's own goods as the payload. A button whose pack the store
/// does not know keeps the template's texts and does nothing.
class HolidayPackButton : public Component {
public:
    explicit HolidayPackButton(const HolidayPackLook& look) : mLook_(look) {}

    /// Before the button starts, with the charge type of its pack.
    void InitWithData(int chargeType);
    const std::shared_ptr<ChargePointInfo>& ChargeInfo() const { return mChargeInfo; }
    int TokenCount() const { return mTokenCount; }
    /// As a tap on the button.
    void Buy();

    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

private:
    void OnStart() override;
    void OnPayment(std::string_view payId);

    const HolidayPackLook& mLook_;
    std::shared_ptr<ChargePointInfo> mChargeInfo;
    int mTokenCount = 0;

public:
    View<Button> mButton{this, "."};
    View<Text> Text_Price{this, "Text_Price"};
    View<Text> Text_Count{this, mLook_.countLabel};
    View<Node> Bg_5th{this, mLook_.fifthMarker};
};

extern const HolidayPackLook kLanternPackLook;
extern const HolidayPackLook kStockingPackLook;
extern const HolidayPackLook kCakePackLook;

class Btn_BuyLantern_ItemSAComponent final : public HolidayPackButton {
public:
    static constexpr std::string_view NAME = "Btn_BuyLantern_ItemSAComponent";
    Btn_BuyLantern_ItemSAComponent() : HolidayPackButton(kLanternPackLook) {}
};
class Btn_BuyStocking_ItemSAComponent final : public HolidayPackButton {
public:
    static constexpr std::string_view NAME = "Btn_BuyStocking_ItemSAComponent";
    Btn_BuyStocking_ItemSAComponent() : HolidayPackButton(kStockingPackLook) {}
};
class Btn_BuyCake_ItemSAComponent final : public HolidayPackButton {
public:
    static constexpr std::string_view NAME = "Btn_BuyCake_ItemSAComponent";
    Btn_BuyCake_ItemSAComponent() : HolidayPackButton(kCakePackLook) {}
};
