#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks before a battle whose bundles are missing, downloads them with a bar, and then lets the battle start. The list
/// outlives the window, so a prompt opened again offers only the bundles still missing.
class UI_Tips_StartGame_Download final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tips_StartGame_Download";
    /// For the endless mode and for an activity, in place of a stage index.
    static constexpr int kEndlessStage = 1000;
    static constexpr int kActivityStage = 2000;

    static inline std::vector<std::string> bundleNames;
    static inline int StageIndex = -1;
    static inline std::function<void(bool)> ContinueAction;
    static inline std::function<void()> CancelAction;
    static inline bool IsExist = false;

    /// Sets the list and the actions, and opens the prompt.
    static void Open(std::vector<std::string> bundles, int stageIndex, std::function<void(bool)> continueAction,
                     std::function<void()> cancelAction = {});

    void Init() override;
    void ExitWindow();

private:
    void OnDisposed() override;
    void StartDownload();

    View<Text> Text_Download{this, "Text_Download"};
    View<Slider> Download_Fill{this, "Download_Fill"};
    View<Text> Text_Downloaded{this, "Text_Downloaded"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Close{this, "Btn_Close"};

    int mFinished_ = 0;
    float mShare_ = 1;
};
