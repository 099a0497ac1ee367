#pragma once

#include "game/Facets.h"

/// A facet of GameManager: the language in which the pilots speak.
class VoiceSetting {
public:
    enum class VoiceType { None = 0, English = 1, Chinese = 2, Japene = 3 };

    /// The chosen one, or else the one that goes with the language of the texts.
    VoiceType VoiceTypeLanguage() const;
    /// Chooses, and saves the settings.
    void SetVoiceTypeLanguage(VoiceType type);
    void OpenVoiceCN() { SetVoiceTypeLanguage(VoiceType::Chinese); }
    void OpenVoiceEN() { SetVoiceTypeLanguage(VoiceType::English); }
    void OpenVoiceJA() { SetVoiceTypeLanguage(VoiceType::Japene); }
    /// Back to the voice of the texts' language.
    void ClearVoice() { SetVoiceTypeLanguage(VoiceType::None); }

    VoiceType mVoiceType_ = VoiceType::None;
};
