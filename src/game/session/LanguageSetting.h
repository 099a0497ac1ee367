#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the language of the texts, as the settings store keeps it.
class LanguageSetting {
public:
    /// The stored language, or AppFrame::kLanguageNotChosen before any choice.
    int mLocalLanguage_() const;
    /// Keeps it for the texts and for the pilots' voices, and saves the store at once.
    void mLocalLanguage_(int language);

    /// The texts are to be read again in the new language when the menu comes back.
    bool mNeedReloadLanguage_ = false;
};
