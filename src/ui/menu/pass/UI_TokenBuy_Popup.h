#pragma once

#include <memory>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"

class ChargePointInfo;

/// Offers the season's pass with its price and the time left in the season, and starts the store purchase; it closes
/// once the pass is bought.
class UI_TokenBuy_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_TokenBuy_Popup";

    /// In the frame that opens it: true when the whole free track is claimed, which shows the last level's text.
    void SetLastTag(bool lastTag) { mLastTag = lastTag; }
    void Init() override;
    void ClearUIComponents() override;

    bool mLastTag = false;

    /// The dimmed backdrop of the pop-up.
    View<UI_EventExtend> Panel{this, "Backdrop"};
    View<Node> Text_Unlock{this, "Text_Unlock"};
    View<Node> Text_MaxLevel{this, "Text_MaxLevel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_YellowFull{this, "Btn_YellowFull"};
    View<Text> Text_Price{this, "Btn_YellowFull/Text_Price"};
    View<Text> Text_Event_Time{this, "Text_Event_Time"};

private:
    void OnDisposed() override;
    void CloseRoad();
    void Buy();
    void OnPaymentResult(const std::string& payId);

    std::shared_ptr<ChargePointInfo> mChargeInfo;
};
