/*
 * Sets the language first, then has the localizer load for it.
 */
#include "support/framework/Language.h"

#include "framework/localization/Localizer.h"

void UseLanguage(std::string_view language) {
    Localizer::SetLanguage(language);
    Localizer::InitDestFinder();
}
