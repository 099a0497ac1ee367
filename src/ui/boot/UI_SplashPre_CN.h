#pragma once

#include <string_view>

#include "framework/windows/UI_WindowBase.h"

/// The window of the first scene in the edition with the sign-in screen: Chinese always, the age rating on the first
/// start, the privacy consent remembered, and the splash three seconds later.
class UI_SplashPre_CN final : public UI_WindowBase {
public:
    /// The channel whose build shows no logo label.
    static constexpr std::string_view kUnlabelledChannel = "g37";

    void Init() override;
    /// The language, the platform and the manager of this edition.
    void DoInit();
    void OnPrivacyAccept(bool accepted);

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStarted() override;
    Routine GoSplash();

    Handle<Node> mLabelObject_;
    ListenerId mPrivacyListener_ = ListenerId::eNone;
};
