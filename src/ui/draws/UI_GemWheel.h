#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/input/UI_EventExtend.h"
#include "framework/windows/UI_WindowBase.h"
#include "ui/widgets/wheel/WheelSpin.h"

/// The gem wheel of its timed event: each spin costs the gems that the server named last and wins back what the
/// server decides, and the wheel comes to rest on the segment the server chose. The event allows a few spins, which
/// the server counts. The opener names the first price before the window starts.
class UI_GemWheel final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_GemWheel";
    static constexpr int kNoNetworkTip = 39;
    static constexpr int kNoSpinTip = 50;
    static constexpr int kTooFewGemsTip = 7;
    static constexpr int kEndedText = 75;
    /// The last minute of the event takes no new spins.
    static constexpr int64_t kLastMinuteMillis = 61'000;

    /// The price of the next spin as the server named it; before the window starts.
    void SetConsumeGemCount(int gems) { mConsumeGemCountFromTcp_ = gems; }
    /// Opens the wheel over the others with the price of its next spin, or gives the wheel already open.
    static Handle<UI_GemWheel> Open(int price);
    /// Opens the wheel with a price named some time ago (the start advert's) and, while the server is used, asks the
    /// server again; the start button waits for the answer, so that a spin taken meanwhile elsewhere cannot leave the
    /// game taking an older price than the server charges.
    static Handle<UI_GemWheel> OpenAndRecheckPrice(int price);
    /// Asks the server for the price first while the server is used, and opens the wheel only with one (a refusal
    /// shows the silent tip); without the server it opens at once, at no price.
    static void AskPriceAndOpen();

    void Init() override;
    void Update() override;
    void ClearUIComponents() override {}

    /// As the start button: the checks, then the server's spin.
    void StartSpin();
    /// As the back button and the back key: closes unless the wheel turns.
    void Leave();

    bool IsTurning() const { return mIsUpdate_; }
    int Result() const { return mSpin_.randResult; }
    int ExtraTurn() const { return mSpin_.randRaius; }
    float WheelAngle() const { return mSpin_.angle; }
    int NextPrice() const { return mConsumeGemCountFromTcp_; }
    int WonGems() const { return mGetGemCount_; }
    bool IsActivityOver() const { return mIsActivityOver_; }

    int mConsumeGemCountFromTcp_ = 0;

private:
    void OnDisposed() override;
    void ShowLog(std::string_view text) const;
    /// Each segment's prize, from the game's data, in the language's form.
    void ShowPrizes();
    void RefreshResultAndUI();
    /// The price of the next spin as the server named it, shown and taken by the next spin.
    void TakePrice(int price);
    /// The next spin's price on the spin button, as the gems held can pay it.
    void ShowPrice(int price);
    /// What the server's answer to a spin books, which the game keeps also when the wheel has closed meanwhile.
    static void OnTurned(const Handle<UI_GemWheel>& self, bool success, int nextPrice, int segment, int gems,
                         unsigned int spinsLeft);
    void turnEnd();
    void RefreshTime();
    void RebuildTimeFrame();

    WheelSpin mSpin_;
    bool mIsUpdate_ = false;
    bool mAsking_ = false;
    int mGetGemCount_ = 0;
    int64_t mEndTime_ = 0;
    std::string mTimeStr_;
    std::string mStrPlayTimes_;
    bool mIsActivityOver_ = false;
    bool mIsTimeOver_ = false;
    float mTimeInterval = 1.f;

public:
    View<Node> Img_Wheel{this, "Img_Wheel"};
    View<Node> Img_Hand{this, "Img_Hand"};
    View<Button> Btn_Start{this, "Btn_Start"};
    View<Text> Text_PlayTime{this, "Text_PlayTime"};
    View<Text> Text_GemNum{this, "Text_GemNum"};
    View<Button> Btn_Back{this, "Btn_Back"};
    View<Node> Title{this, "Title"};
    View<Text> Text_Chest_Activity{this, "Text_Chest_Activity"};
    View<Node> Bg_Black{this, "Bg_Black"};
    View<Button> Btn_Info{this, "Btn_Info"};
};

/// The gem wheel's rules and odds.
class UI_GemWheel_Rule final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_GemWheel_Rule";

    void Init() override;
    void CloseRule();

private:
    void OnDisposed() override;
    void ShowLog(std::string_view text) const;

public:
    View<UI_EventExtend> Panel{this, "Panel"};
    View<Node> PopupRule{this, "PopupRule"};
    View<Text> Text_Desc_Odds{this, "Text_Desc_Odds"};
    View<Button> Btn_Close_Rule{this, "Btn_Close_Rule"};
};
