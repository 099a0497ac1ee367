#pragma once

#include <functional>
#include <string_view>

#include "game/Facets.h"

/// A facet of GameRunningData: the numbered messages, the texts of the server's error codes, and the hint of the
/// loading screens.
class Tips {
public:
    /// The numbers that mean something to the code here.
    static constexpr int kNotEnoughGoldTip = 4;
    static constexpr int kNotEnoughGemsTip = 7;
    /// "+{0} at the next level".
    static constexpr int kNextLevelGainTip = 28;
    /// Asked for where a failure is better left unsaid; it never shows.
    static constexpr int kSilentTip = 168;
    /// The windows of a tip, and of a tip that rises as it goes.
    static constexpr std::string_view kTipWindow = "UI_Tips_Common";
    static constexpr std::string_view kMoveUpTipWindow = "UI_Tips_Common_MoveUp";

    /// In the current language; empty for a number that the table lacks.
    static std::string GetShowText(int index);
    /// The form of the text that agrees with the count that it is filled with.
    static std::string GetShowText(int index, int count);
    /// A stat's line with the gain of the next level after it, as the upgrade windows show it: one space apart, or
    /// in the full-width brackets of the languages that set it apart so ("攻撃力 120（次のレベルで+14）").
    static std::string WithNextLevelGain(const std::string& stat, int gain);
    /// The same with the gain already written out, as "6,000".
    static std::string WithNextLevelGain(const std::string& stat, std::string_view gain);

    /// Shows a numbered message. With the check on, the gold and gem messages also open their shops; true when a
    /// shop was opened. An overlay tip sorts above the windows at `overlayStartOrder` or later.
    bool ShowTips(int index, bool canCheckPopGoldDiamond = false, const std::string& comeFrom = {},
                  bool useOverlayShow = false, int overlayStartOrder = -1);
    /// Shows a text as it stands, but only when the caller insists.
    void ShowTips(const std::string& text, bool forceShow);
    /// A numbered message, or the text of a key, followed by more; always false.
    bool ShowTipsAndAppend(int index, const std::string& info);
    bool ShowTipsAndAppend(const std::string& describe, const std::string& info);
    void ShowMoveUpTips(const std::string& text);
    /// Offers gold for gems.
    void ShowDiamondToGold(int count, std::function<void()> successCallback);
    /// Runs the action once that window has gone.
    static Routine WaitForTipsClose(Handle<Node> window, std::function<void()> delayAction);

    /// Draws the hint that the next loading screen shows.
    void RandGameTips();
    std::string GetGameTipsText() const;

    void InitNetErrorCode();
    /// The key of the text of a code; empty for one that the table lacks.
    std::string GetNetErrorDescribeByCode(int code) const;

    /// Hears the number of each numbered message that is shown.
    Event<int> OnTipShown;

    int mLoadingTipsIndex_ = 0;
    /// The key of the text for each of the server's error codes.
    OrderedMap<int, std::string> mNetErrorCodeDataDic_;
};
