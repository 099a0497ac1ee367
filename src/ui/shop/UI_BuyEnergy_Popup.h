#pragma once

#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "services/sdk/KeloSdk.h"

/// More energy: 20 for gems once a day, 5 for a video or a video ticket a few times a day, 5 for each battery held.
class UI_BuyEnergy_Popup final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_BuyEnergy_Popup";
    static constexpr int kGemPrice = 100;
    static constexpr int kGemEnergy = 20;
    static constexpr int kSmallEnergy = 5;

    void Init() override;
    /// Closes once: the buttons that could start a second close go dark first.
    void ExitWindow();
    static void DoCallNoticeLogic();

    void UpdateUI();
    void CheckGemBuyInfo();
    /// The gem purchase's price and face for the gems held now.
    void ShowGemPrice();
    void RefreshPowerAddItem();
    void RefreshVideoIcons();

    void OnGemBuy();
    void OnVideoBuy();
    void OnBatteryBuy();
    void OnAdEventCallBack(KeloSdk::AdEventType type, int rewardId, const std::string& tag, int adType);

    /// Patterns with "{0}", cached before the first fill overwrites them.
    std::string textStr;
    std::string mText_PowerItemCount_;
    std::string mGemTimesStr_;

    View<UI_EventExtend> Panel{this, "Panel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_GemBuy{this, "Btn_GemBuy"};
    View<Button> Btn_VideoBuy{this, "Btn_VideoBuy"};
    View<Button> Btn_BatteryBuy{this, "Btn_BatteryBuy"};
    View<Text> Text_TMP_Time{this, "Text_TMP_Time"};
    View<Text> Text_TMP_Time_Gem{this, "Text_TMP_Time_Gem"};
    View<Text> Text_GemPrice{this, "Text_GemPrice"};
    View<Text> Text_TMP{this, "Text_TMP"};
    View<Node> Icon_Video{this, "Icon_Video"};
    View<Node> Icon_VideoTicket{this, "Icon_VideoTicket"};
    View<Text> Text_VideoTicket_Num{this, "Text_VideoTicket_Num"};

private:
    void OnDisposed() override;
    void StopListening();
    void VideoGranted(int energy, int64_t refresh, bool fromServer);

    ListenerId mAdListener_ = ListenerId::eNone;
    bool mExiting_ = false;
};
