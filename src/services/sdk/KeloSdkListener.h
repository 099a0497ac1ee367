#pragma once

#include <string>
#include <string_view>

#include "framework/Prelude.h"
#include "services/sdk/KeloSdk.h"

/// The object that the platform's messages are addressed to, by its name. It reads each one and raises it as a typed
/// event; a message whose event nobody listens to is not even read. It also tells the platform of the application's
/// start, pause, focus and end. Main thread only.
class KeloSdkListener final : public Component {
public:
    static constexpr std::string_view kObjectName = "KeloSdkListener";

    /// The one in the scene, or a new one that outlives scene changes.
    static Handle<KeloSdkListener> Instance();
    /// Hands a message to the listener object at the start of a later frame. Safe on any thread; dropped when there
    /// is no listener object by then.
    static void Post(std::string message, std::string text);

    /// One message, as the platform sends it.
    void Receive(std::string_view message, std::string_view text);

    /// Every ad listener goes; a window that shows a video clears them before it listens.
    static void ClearOnAdEvent();

    using PaymentResult = KeloSdk::PaymentResult;
    using AdEventType = KeloSdk::AdEventType;
    using GoogleEventType = KeloSdk::GoogleEventType;

    static inline PerRun<Event<PaymentResult, int>> OnPaymentEvent;
    static inline PerRun<Event<PaymentResult, int, std::string>> OnPaymentWithPayloadEvent;
    static inline PerRun<Event<PaymentResult, int, std::string, std::string>> OnPaymentWithPayloadAndOrderInfoEvent;
    static inline PerRun<Event<KeloSdk::NetworkStatus>> OnNetworkChangedEvent;
    static inline PerRun<Event<KeloSdk::SnsEventType, int>> OnSNSEvent;
    static inline PerRun<Event<bool, std::string, std::string>> OnCacheUrlResult;
    static inline PerRun<Event<bool, bool, std::string, std::string>> OnLeaderBoardEvent;
    static inline PerRun<Event<int, bool, std::string>> OnReceiveServerResult;
    static inline PerRun<Event<std::string>> OnReceivePaymentsPrice;
    static inline PerRun<Event<std::string>> OnReceiveServerExtra;
    static inline PerRun<Event<std::string>> OnReceiveNotificationData;
    static inline PerRun<Event<std::string>> OnDeepLinkReceivedEvent;
    /// Kind, reward id, placement tag, ad type.
    static inline PerRun<Event<AdEventType, int, std::string, int>> OnAdEvent;
    static inline PerRun<Event<>> OnResumeAdEvent;
    static inline PerRun<Event<>> OnLogoutInGame;
    static inline PerRun<Event<GoogleEventType>> OnSilentLoginGoogleEvent;
    static inline PerRun<Event<GoogleEventType, std::string>> OnLoginGoogleEvent;
    static inline PerRun<Event<GoogleEventType>> OnLogoutGoogleEvent;
    static inline PerRun<Event<GoogleEventType, std::string>> OnUpdateLeaderBoardEvent;
    static inline PerRun<Event<GoogleEventType, std::string>> OnUpdateAchievementEvent;
    static inline PerRun<Event<int>> OnReceiveIdCardVerifiedResultEvent;
    static inline PerRun<Event<bool>> OnPrivacyAcceptEvent;

private:
    void OnCreate() override;
    void OnPause(bool paused) override;
    void OnFocus(bool focused) override;
    void OnQuit() override;

    void onPaymentFinished(PaymentResult result, std::string_view text);
    void onAd(std::string_view message, std::string_view text);
};
