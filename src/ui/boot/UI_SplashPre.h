#pragma once

#include <string_view>

#include "framework/windows/UI_WindowBase.h"

/// The window of the first scene: it applies the saved language and music, starts the platform, makes the game
/// manager, and a moment later loads the splash.
class UI_SplashPre final : public UI_WindowBase {
public:
    static constexpr const char* kSplashScene = "Scene_Splash";

    void Init() override;

    /// The language of the settings store, chosen from the system's on the first start.
    static void ApplyLanguage();
    /// The music switch of the settings store, and the title music.
    static void PlayTitleMusic();
    /// With traditional Chinese stored as the language, that edition's logo in place of the window's default one
    /// ("Logo"), under the same parent and at the template's own place there, once its template has loaded.
    static void ShowEditionLogo(UI_WindowBase& window);
    static constexpr std::string_view kLogo = "Logo";
    static constexpr std::string_view kTraditionalChineseLogo = "Boot/Logo_TW";
    static void ShowLog(std::string_view text);

private:
    Routine GoSplash();

    View<Node> BackPanel{this, "BackPanel"};
};
