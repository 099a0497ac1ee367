/*
 * Makes a TextKey from its written form, and throws for a missing key while sRefuseMissing_ is
 * set; an empty key passes.
 */
#include "framework/localization/TextKey.h"

#include "framework/Prelude.h"
#include "framework/localization/Localizer.h"

TextKey TextKey::Parse(std::string_view text) {
    if (*sRefuseMissing_ && !text.empty() && !Localizer::Get(text, false)) {
        throw FormatError("there is no text with the key \"" + std::string(text) + '"');
    }
    return {std::string(text)};
}
