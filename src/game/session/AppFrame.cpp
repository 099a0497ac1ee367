/*
 * Moves the application's clocks on once a frame and translates between the device's locale, the
 * interface languages and the names of their text folders. UpdateAppFrame first advances the
 * server's clock, then runs the OnUpdate handlers, then counts play time. The server's clock
 * itself is kept in Calendar, so NetTime and Calendar's own methods read the same value. For the
 * language, SystemLanguage turns the locale into a system name, which TransLanguageDic turns into
 * a Language.
 */
#include "game/session/AppFrame.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "game/session/Calendar.h"
#include "game/state/PlayerProfile.h"

namespace {

// Play time is added to the profile in steps of this length and not on every frame.
constexpr float kPlayTimeStepSeconds = 5.f;
/// A total play time of -1 is not counted any further.
constexpr int64_t kPlayTimeStopped = -1;

struct SystemLanguageEntry {
    std::string_view system;
    AppFrame::Language language;
};

// Spanish speakers read the ES texts; Estonian and Turkish have none, and read English.
constexpr std::array kTransLanguages{
    SystemLanguageEntry{"English", AppFrame::Language::English},
    SystemLanguageEntry{"Chinese", AppFrame::Language::Chinese},
    SystemLanguageEntry{"ChineseSimplified", AppFrame::Language::Chinese},
    SystemLanguageEntry{"ChineseTraditional", AppFrame::Language::TW},
    SystemLanguageEntry{"Japanese", AppFrame::Language::JA},
    SystemLanguageEntry{"Korean", AppFrame::Language::KO},
    SystemLanguageEntry{"Portuguese", AppFrame::Language::PT},
    SystemLanguageEntry{"French", AppFrame::Language::FR},
    SystemLanguageEntry{"German", AppFrame::Language::DE},
    SystemLanguageEntry{"Russian", AppFrame::Language::RU},
    SystemLanguageEntry{"Spanish", AppFrame::Language::ES},
    SystemLanguageEntry{"Indonesian", AppFrame::Language::ID},
    SystemLanguageEntry{"Italian", AppFrame::Language::IT},
    SystemLanguageEntry{"Arabic", AppFrame::Language::AR},
};

// Indexed by the number of AppFrame::Language, so the order must follow the enum: TW is 2 there
// and the third name here.
constexpr std::array<std::string_view, 14> kLanguageNames{"English", "Chinese", "TW", "JA", "KO", "PT", "FR",
                                                          "DE",      "RU",      "ES", "ID", "IT", "AR", "TR"};

// A locale matches by how it begins: "pt_BR.UTF-8" starts with "pt" and gives "Portuguese".
struct LocaleEntry {
    std::string_view prefix;
    std::string_view system;
};

// Longer prefixes first: a territory decides between the two Chinese scripts.
constexpr std::array kLocales{
    LocaleEntry{"zh_TW", "ChineseTraditional"},
    LocaleEntry{"zh_HK", "ChineseTraditional"},
    LocaleEntry{"zh_MO", "ChineseTraditional"},
    LocaleEntry{"zh", "ChineseSimplified"},
    LocaleEntry{"en", "English"},
    LocaleEntry{"ja", "Japanese"},
    LocaleEntry{"ko", "Korean"},
    LocaleEntry{"pt", "Portuguese"},
    LocaleEntry{"fr", "French"},
    LocaleEntry{"de", "German"},
    LocaleEntry{"ru", "Russian"},
    LocaleEntry{"es", "Spanish"},
    LocaleEntry{"et", "Estonian"},
    LocaleEntry{"id", "Indonesian"},
    LocaleEntry{"it", "Italian"},
    LocaleEntry{"ar", "Arabic"},
    LocaleEntry{"tr", "Turkish"},
};

}  // namespace

// The name must match exactly, case included. "Unknown", "Estonian" and "Turkish" are not in the
// table and give nothing, which leaves the choice to the caller.
std::optional<AppFrame::Language> AppFrame::TransLanguageDic(std::string_view systemLanguage) {
    for (const SystemLanguageEntry& entry : kTransLanguages) {
        if (entry.system == systemLanguage) return entry.language;
    }
    return std::nullopt;
}

std::string AppFrame::SystemLanguage() {
    // In the order of precedence that POSIX gives these variables.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // A variable set to nothing counts as unset, and the next one is asked.
        if (!value || !*value) continue;
        const std::string_view locale = value;
        for (const LocaleEntry& entry : kLocales) {
            if (locale.starts_with(entry.prefix)) return std::string(entry.system);
        }
        // The first variable with a value decides alone: with LC_ALL at "C", a LANG of "de_DE" is
        // not looked at.
        return "Unknown";
    }
    return "Unknown";
}

std::string_view AppFrame::LanguageName(Language language) {
    const auto index = static_cast<size_t>(language);
    // A number outside the table, such as kLanguageNotChosen, falls back to "English". A negative
    // one does too, as it turns into a huge index.
    return index < kLanguageNames.size() ? kLanguageNames[index] : kLanguageNames[0];
}

uint64_t AppFrame::NetTime() const {
    return Manager<Calendar>().mSyncTime_;
}

void AppFrame::NetTime(uint64_t millis) {
    Manager<Calendar>().mSyncTime_ = millis;
}

void AppFrame::AwakeTime() {
    NetTime(mTestTime);
}

// The order matters to the handlers of OnUpdate: they already see this frame's server time, while
// the play time still lacks this frame.
void AppFrame::UpdateAppFrame() {
    UpdateServerClock();
    OnUpdate();
    UpdatePlayTime();
}

void AppFrame::UpdateServerClock() {
    uint64_t& clock = Manager<Calendar>().mSyncTime_;
    // 0 means that the server has not told the time. Adding to it would make the clock look synced
    // at a few milliseconds past 1970.
    if (clock == 0) return;
    // Whole milliseconds only reach the clock, and the rest waits for the next frame: at 60 Hz, dropping it would
    // lose 144 s an hour.
    mSyncTimeFraction_ += Time::RealDelta() * 1000.0;
    // With 0.4 ms left over and a frame of 16.7 ms, the sum is 17.1: 17 go to the clock and 0.1
    // stays.
    const double whole = std::floor(mSyncTimeFraction_);
    mSyncTimeFraction_ -= whole;
    clock += static_cast<uint64_t>(whole);
}

void AppFrame::UpdatePlayTime() {
    int64_t& total = Running<PlayerProfile>().mTotalGameTime_;
    if (total == kPlayTimeStopped) return;
    mIntervalTime += Time::RealDelta();
    // Below the step the seconds only gather in mIntervalTime, and the profile is left alone.
    if (mIntervalTime <= kPlayTimeStepSeconds) return;
    mIntervalTime = 0.f;
    total += static_cast<int64_t>(kPlayTimeStepSeconds);
}
