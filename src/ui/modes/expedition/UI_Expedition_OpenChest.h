#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

class ExpeditionModeBoxData;

/// The box of the difficulty whose boss was beaten: it opens, the server gives what it holds, and the run starts
/// over at the choice of a difficulty, this one completed.
class UI_Expedition_OpenChest final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_OpenChest";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    /// The gold that the box shows and asks for: its first gold item at the player's idle rate, rounded up.
    static int BoxCoins(const ExpeditionModeBoxData& box);

    View<Text> Text_Title{this, "Text_Title"};
    View<SkeletonGraphic> SkeletonView_box{this, "SkeletonView_box"};

private:
    void OnOpened();

    std::shared_ptr<ExpeditionModeBoxData> mBoxData_;
    bool mAsked_ = false;
};
