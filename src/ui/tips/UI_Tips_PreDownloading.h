#pragma once

#include <string>
#include <vector>

#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// A tip on the top layer while the bundles of the next stages download in the background.
class UI_Tips_PreDownloading final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_PreDownloading";
    static constexpr double kShownSeconds = 4;

    static inline std::string StageName;
    static inline std::vector<std::string> bundleList;
    static inline Handle<Node> _wind;
    static inline bool needOpen = true;

    /// Starts the background download of what the stages after `stage` need, with the tip. Runs on the bundle manager.
    static Routine StartPreLoadTip(int stage);
    static void Exit();

    void Init() override;

private:
    View<Text> Text_TMP_Tips{this, "Text_TMP_Tips"};
    std::string mFormat_;
};
