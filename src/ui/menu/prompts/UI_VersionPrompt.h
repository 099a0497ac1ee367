#pragma once

#include <string>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Announces a new version and opens its store page. A forced one cannot be closed.
class UI_VersionPrompt final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_VersionPrompt";

    UI_VersionPrompt();
    void InitWithUrl(std::string url, bool forced);
    void Init() override;

    std::string mUpdateUrl;

    View<Text> Text_ReleaseNotes{this, "Text_ReleaseNotes"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Update{this, "Btn_Update"};
};
