/*
 * Declares the three pop-ups that the expedition map opens from its buttons. Each finds its parts
 * through View members, whose strings are the node names in the window, so a renamed node must be
 * renamed here too.
 */
#pragma once

#include <string_view>

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// Gives up the running expedition, after a confirmation. The difficulties completed stay so.
class UI_Expedition_RestTips final : public UI_WindowBase {
public:
    // Besides naming the window, this is the key by which its own buttons remove it.
    static constexpr std::string_view kName = "UI_Expedition_RestTips";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Button> Btn_Cancel{this, "Btn_Cancel"};

private:
    void OnDisposed() override;
};

/// The rules of the expedition.
class UI_Expedition_Rule final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_Rule";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void OnDisposed() override;
};

/// What the box of a difficulty holds, gold at the player's idle rate.
class UI_Expedition_Reward final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_Reward";

    // Fills the window for one difficulty and wires its closing. The opener calls it right after
    // UI_Manager::Open, because Init does nothing here.
    void OnInit(int difficultyIndex);
    void Init() override {}
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    View<Text> Text_ChestName{this, "Text_ChestName"};
    View<Text> Text_ChestTips{this, "Text_ChestTips"};
    View<SkeletonGraphic> SkeletonView_box{this, "SkeletonView_box"};
    View<Node> RewardList{this, "RewardList"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};

private:
    void OnDisposed() override;
};
