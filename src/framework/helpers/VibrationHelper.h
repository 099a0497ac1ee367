#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/Prelude.h"

enum class HapticType { eSelection, eSuccess, eWarning, eFailure, eLightImpact, eMediumImpact, eHeavyImpact };

/// One vibration, in the forms that the different kinds of device take.
struct VibrationPattern {
    static constexpr int kNoRepeat = -1;

    /// JSON.
    std::string iosPattern;
    /// Durations in milliseconds, each with its amplitude.
    std::vector<int64_t> androidPattern;
    std::vector<int32_t> androidAmplitudes;
    /// The index from which the pattern repeats.
    int androidRepeat = kNoRepeat;
    std::vector<int64_t> rumblePattern;
    std::vector<int32_t> rumbleLowFrequencyAmplitudes;
    std::vector<int32_t> rumbleHighFrequencyAmplitudes;
    int rumbleRepeat = kNoRepeat;
    bool fallbackForOldIos = false;
    Handle<Component> routineHost;
    int controllerId = -1;
    bool threaded = false;
};

/// Where a device that can vibrate listens. A desktop has none.
struct Haptics {
    Event<const VibrationPattern&> OnPattern;
    Event<HapticType, bool /*defaultToRegularVibrate*/> OnType;
};

/// Passes vibrations on while the player wants them and the device can vary their strength.
class VibrationHelper {
public:
    /// Takes it that the device cannot, so nothing vibrates after start-up.
    static void GlobleInit();
    static void SetVibrationEnable(bool enable) { sVibrationEnable_ = enable; }
    static void VibrationAdvance(const VibrationPattern& pattern);
    static void VibrationByType(HapticType type, bool defaultToRegularVibrate = false);

    static inline PerRun<bool> sVibrationEnable_{true};
    static inline PerRun<Haptics> sHaptics_;

private:
    static bool MayVibrate() { return *sVibrationEnable_ && *sAmplitudesSupport_; }

    static inline PerRun<bool> sAmplitudesSupport_{true};
};
