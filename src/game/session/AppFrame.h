#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/Facets.h"

/// A facet of GameManager: what the manager does on every frame for the whole application, and the languages.
class AppFrame {
public:
    /// The interface languages, by the number that the settings store keeps.
    enum class Language { English = 0, Chinese, TW, JA, KO, PT, FR, DE, RU, ES, ID, IT, AR, TR };
    /// The stored language before the player or the first start has chosen one.
    static constexpr int kLanguageNotChosen = 1000;

    /// The interface language for a device set to that system language, such as "Spanish" or "ChineseTraditional";
    /// none for a language that the game does not speak.
    static std::optional<Language> TransLanguageDic(std::string_view systemLanguage);
    /// The device's system language by that name, from its locale; "Unknown" when it names none.
    static std::string SystemLanguage();
    /// "English", "TW" and so on: the name of the texts' folder.
    static std::string_view LanguageName(Language language);

    /// The server's clock in milliseconds, 0 until the login has told it.
    uint64_t NetTime() const;
    void NetTime(uint64_t millis);
    /// Sets the server's clock to the time given for testing.
    void AwakeTime();

    /// Runs once a frame, in the order added, while the manager lives.
    Event<> OnUpdate;
    /// For AwakeTime.
    uint64_t mTestTime = 0;

protected:
    /// Once a frame, before the other facets' updates.
    void UpdateAppFrame();

private:
    void UpdateServerClock();
    void UpdatePlayTime();

    /// The part of a millisecond that the server's clock has not yet counted.
    double mSyncTimeFraction_ = 0;
    /// Unscaled seconds towards the next 5 s of play time.
    float mIntervalTime = 0.f;
};
