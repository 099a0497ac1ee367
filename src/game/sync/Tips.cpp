/*
 * Turns row numbers of the tip table into localized text and shows it in windows opened through
 * Notices(). The numbered ShowTips also tells the listeners of OnTipShown and can lead on to the
 * gold or gem offers. The loading hint and the error texts are state kept between calls:
 * RandGameTips draws the row that GetGameTipsText reads, and InitNetErrorCode has to run before a
 * code can be found.
 */
#include "game/sync/Tips.h"

#include "data/Tables.h"
#include "engine/core/base/Format.h"
#include "engine/core/runtime/StartHook.h"
#include "engine/ui/canvas/Canvas.h"
#include "framework/localization/Localizer.h"
#include "framework/tutorial/UI_TutorManager.h"
#include "framework/windows/UI_Manager.h"
#include "game/offers/ShopPrompts.h"
#include "game/session/Counts.h"
#include "game/session/NoticeWindows.h"
#include "tables/LoadingHint.h"
#include "tables/NetErrorCode.h"
#include "tables/Tip.h"

namespace {

// Without a tutorial manager this is false, so tips show as usual.
bool IsTutoring() {
    const auto tutor = UI_TutorManager::GetInstance();
    return tutor && tutor->IsTutoring();
}

Handle<Node> OpenWindow(std::string_view name, std::string_view layer) {
    const auto windows = UI_Manager::GetInstance();
    return windows ? windows->CreateAndAddWindowByName<Node>(name, layer) : nullptr;
}

/// Opens a tip window with a text.
Handle<UI_WindowBase> OpenTip(std::string_view window, const std::string& text) {
    return Notices().ShowTip(window, text);
}

}  // namespace

std::string Tips::GetShowText(int index) {
    if (index < 0 || index >= RowCount(tables::Tip::kTable)) return {};
    return Localizer::Get(Cell(tables::Tip::Text, index));
}

std::string Tips::GetShowText(int index, int count) {
    if (index < 0 || index >= RowCount(tables::Tip::kTable)) return {};
    return Localizer::GetPlural(count, Cell(tables::Tip::Text, index));
}

std::string Tips::WithNextLevelGain(const std::string& stat, int gain) {
    return WithNextLevelGain(stat, Counts::CountText(gain));
}

std::string Tips::WithNextLevelGain(const std::string& stat, std::string_view gain) {
    const std::string next = Format(GetShowText(kNextLevelGainTip), gain);
    // A gain in full-width brackets ("（次のレベルで+14）") is set apart by them, with no space before.
    constexpr std::string_view kFullWidthBracket = "\uff08";
    // The finished text decides, not the language setting, so a translation that opens with the
    // bracket needs no change here.
    return next.starts_with(kFullWidthBracket) ? stat + next : stat + ' ' + next;
}

bool Tips::ShowTips(int index, bool canCheckPopGoldDiamond, const std::string& comeFrom, bool useOverlayShow,
                    int overlayStartOrder) {
    // A tip held back here reaches no listener and opens no shop.
    if (index == kSilentTip || IsTutoring()) return false;
    OnTipShown(index);
    if (const Handle<UI_WindowBase> tip = OpenTip(kTipWindow, GetShowText(index)); tip && useOverlayShow) {
        if (const Handle<Canvas> canvas = tip->GetComponent<Canvas>()) {
            const int base = UI_Manager::GetInstance()->GetWindowsSortingOrder();
            canvas->SetMode(CanvasMode::eOverlay);
            // Any start order below 1 counts as none: over a base of 100, both -1 and 0 give 101,
            // while 5 gives 106.
            canvas->SetSortingOrder((overlayStartOrder < 1 ? base : overlayStartOrder + base) + 1);
        }
    }
    // The offers below do not depend on the tip window having opened.
    if (!canCheckPopGoldDiamond) return false;
    if (index == kNotEnoughGoldTip) {
        OpenWindow("UI_RescueGoldCoins", UILayer::kPopUp);
        return true;
    }
    if (index == kNotEnoughGemsTip) {
        Prompts().OfferGems(comeFrom);
        return true;
    }
    return false;
}

void Tips::ShowTips(const std::string& text, bool forceShow) {
    if (!forceShow || text.empty() || IsTutoring()) return;
    OpenTip(kTipWindow, text);
}

// Unlike ShowTips, this neither waits for the tutorial to end nor tells OnTipShown. A number
// outside the table leaves just the info.
bool Tips::ShowTipsAndAppend(int index, const std::string& info) {
    OpenTip(kTipWindow, GetShowText(index) + info);
    return false;
}

bool Tips::ShowTipsAndAppend(const std::string& describe, const std::string& info) {
    OpenTip(kTipWindow, Localizer::Get(describe) + info);
    return false;
}

void Tips::ShowMoveUpTips(const std::string& text) {
    if (!text.empty()) OpenTip(kMoveUpTipWindow, text);
}

void Tips::ShowDiamondToGold(int count, std::function<void()> successCallback) {
    Prompts().OfferGoldForGems(count, std::move(successCallback));
}

// Both parameters are taken by value because the coroutine outlives the call; references could
// dangle by the time the wait ends.
Routine Tips::WaitForTipsClose(Handle<Node> window, std::function<void()> delayAction) {
    co_await UntilDestroyed(window);
    if (delayAction) delayAction();
}

void Tips::RandGameTips() {
    // With an empty table the index stays 0, which GetGameTipsText finds out of range and answers
    // with an empty text.
    const int hints = RowCount(tables::LoadingHint::kTable);
    mLoadingTipsIndex_ = hints > 0 ? Random::Range(0, hints) : 0;
}

std::string Tips::GetGameTipsText() const {
    if (mLoadingTipsIndex_ < 0 || mLoadingTipsIndex_ >= RowCount(tables::LoadingHint::kTable)) return {};
    return Localizer::Get(Cell(tables::LoadingHint::Text, mLoadingTipsIndex_));
}

void Tips::InitNetErrorCode() {
    // Cleared first, so a second run keeps no codes from the earlier one. If two rows share a
    // code, the later row wins.
    mNetErrorCodeDataDic_.clear();
    for (int row = 0; row < RowCount(tables::GD_TYPE_Network_Error_Code); ++row) {
        mNetErrorCodeDataDic_[Cell(tables::GD_ID_Network_Error_Code_Code_Int, row)] =
            Cell(tables::GD_ID_Network_Error_Code_Text_String, row);
    }
}

std::string Tips::GetNetErrorDescribeByCode(int code) const {
    const auto found = mNetErrorCodeDataDic_.find(code);
    return found != mNetErrorCodeDataDic_.end() ? found->second : std::string();
}
