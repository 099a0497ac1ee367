#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

struct HL_PlatformData;
struct HomelandPlatformData;

/// A platform that the player does not have yet, its name and what it brings at its first level, and the one way to get
/// it that its row names: a level or a ladder score to reach, or a price in gems, gold, week coins or money.
class UI_Home_BuyPlatform final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Home_BuyPlatform";

    void InitWith(std::shared_ptr<HL_PlatformData> platform);
    void Init() override;

    std::shared_ptr<HL_PlatformData> mData_;
    std::shared_ptr<HomelandPlatformData> mHomelandPlatformData_;

private:
    void OnDisposed() override;
    void CloseWindow();
    void Draw();
    /// Gems, gold or week coins, as the row's unlock type says.
    void Pay();
    void BuyInStore();

    /// One purchase at a time: a second before the answer would be refused, the platform being owned already.
    bool mPaying_ = false;

    View<Button> Btn_Close{this, "Btn_Close"};
    View<Button> Btn_Confirm{this, "Btn_Confirm"};
    View<Node> Bg_TypeC{this, "Bg_TypeC"};
    View<Node> Bg_TypeB{this, "Bg_TypeB"};
    View<Node> Bg_TypeA{this, "Bg_TypeA"};
    View<Node> Bg_TypeS{this, "Bg_TypeS"};
    View<Node> Bg_TypeSS{this, "Bg_TypeSS"};
    View<Node> Display{this, "Display"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_Energy{this, "Text_Energy"};
    View<Text> Text_Atk{this, "Text_Atk"};
    View<Text> Text_Hp{this, "Text_Hp"};
    View<Text> Text_How_Get{this, "Text_How_Get"};
    View<Button> Btn_CostGem{this, "Btn_CostGem"};
    View<Text> Text_GemNum{this, "Btn_CostGem/Text_GemNum"};
    View<Button> Btn_CostCash{this, "Btn_CostCash"};
    View<Text> Text_CashNum{this, "Btn_CostCash/Text_CashNum"};
    View<Button> Btn_CostCoin{this, "Btn_CostCoin"};
    View<Text> Text_CoinNum{this, "Btn_CostCoin/Text_CoinNum"};
    View<Button> Btn_CostToken{this, "Btn_CostToken"};
    View<Text> Text_TokenNum{this, "Btn_CostToken/Text_TokenNum"};
};
