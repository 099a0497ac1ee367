#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Prelude.h"
#include "framework/json/Json.h"
#include "services/sdk/SdkPlatform.h"
#include "services/sdk/desktop/AnalyticsLog.h"

/// The platform of a desktop build, all on this machine: a device account, a store and an advertisement that say
/// that they are pretend and ask the player to confirm or cancel, remote values and configuration from
/// "Platform/DesktopPlatform.json", and analytics to a local log of bounded size. Nothing leaves the machine.
class DesktopPlatform final : public SdkPlatform {
public:
    /// What a test makes fail. Each service then answers as a real platform does when its own part is down.
    struct Failures {
        bool start = false;         // the platform cannot be found at all
        bool signIn = false;        // sign-in reports failure
        bool store = false;         // purchases fail before the store sheet opens
        bool ads = false;           // no advertisement is ready, and one shown anyway fails
        bool remoteValues = false;  // no remote value was fetched: every key reads as unknown
        bool analytics = false;     // the log cannot be written
    };
    static inline PerRun<Failures> Fail;

    /// A notification waiting to be shown, as the game scheduled it.
    struct Notification {
        std::string title;
        std::string content;
        int64_t pushTime = 0;
    };

    static constexpr std::string_view kContentFile = "Platform/DesktopPlatform.json";

    DesktopPlatform();

    SdkValue Call(std::string_view method, const SdkArgs& arguments) override;

    const std::map<std::string, Notification, std::less<>>& Notifications() const { return mNotifications_; }
    AnalyticsLog& Analytics() { return mAnalytics_; }

private:
    using Method = std::function<SdkValue(const SdkArgs&)>;

    void AddMethods();
    SdkValue Remote(const SdkArgs& arguments, SdkValue empty) const;
    std::string AccountJson() const;
    std::string PaymentDatas() const;

    std::shared_ptr<const Json> mContent_;
    std::map<std::string, Method, std::less<>> mMethods_;
    std::map<std::string, Notification, std::less<>> mNotifications_;
    AnalyticsLog mAnalytics_;
    bool mSignedIn_ = false;
};
