#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The splash's first steps: ask the back end for the asset prefix and version, fetch the manifest, and download the
/// game-data bundles that are out of date, with the splash's bar and size texts. It sits on the splash window, whose
/// preload sequence runs its routines in turn.
class SplashGameData final : public Component {
public:
    /// The check gives up after this many frames, about 11 seconds.
    static constexpr int kAnswerFrames = 650;

    Routine CheckGameDataVersion();
    Routine DoCheckGameDataVersion();
    Routine QueryGameData();
    Routine DoUpdateGameData();
    Routine DownloadGameData(std::string url, int retry);
    /// The pictures of one asset, with a "{0}/{1}" counter.
    Routine LoadPictureAssetsData(std::string bundle, int current, int maximum);
    /// 0 unless the header is a number.
    static uint64_t getTotalLength(const std::string& contentLength);

    uint32_t waveDataVersion = 0;
    std::shared_ptr<std::vector<std::string>> gameDataList;
    std::string gameDataSize;
    bool BWavedataLoaded = true;

private:
    View<Slider> PB_Preload{this, "PB_Preload"};
    View<Text> Text_Download{this, "Text_Download"};
    View<Text> Text_Downloaded{this, "Text_Downloaded"};
};
