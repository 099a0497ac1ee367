#pragma once

#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The short tip that the whole game shows for numbered tips, errors and notices. It rises, stays a moment and fades
/// by its prefab's actions; each one is a window of its own, laid over those before it.
class UI_Tips_Common final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_Common";

    /// A text key is shown in the player's language; any other text as it is.
    void SetTipsText(std::string_view text);
    void SetTipsTextColor(Color color);
    void Init() override {}

private:
    View<Text> Text_TMP_Tips{this, "Text_TMP_Tips"};
};

/// A second tip window, for a text that is ready to show.
class UI_Tips_Common_MoveUp final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_Common_MoveUp";

    void SetTipsText(std::string_view text);
    void Init() override {}

private:
    Handle<Text> Text_TMP_Tips;

    void OnCreate() override;
};

/// A window with nothing of its own: its prefab is all that it shows.
class UI_StoryText final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_StoryText";

    void Init() override {}
};
