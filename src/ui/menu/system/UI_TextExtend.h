#pragma once

#include <string>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// Reads a label in the player's language: the localized text of its key, or else its own text. Windows take a label's
/// prefab text as the format that they fill.
class UI_TextExtend {
public:
    static std::string GetLocalizeredText(const Handle<engine::Text>& text);
};
