#pragma once

#include <string_view>

#include "engine/ui/controls/Slider.h"
#include "ui/shop/offers/OfferWindow.h"

/// The piggy bank: the gems that the server has put in it between its base and its cap, its end, and the product
/// that breaks it. The window keeps nothing of its own: it draws the bank as the game holds it.
class UI_PiggyBank final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_PiggyBank";

    void Init() override;
    void Update() override;

    /// Texts, markers and the bar from the bank held; nothing changes without one.
    void initUI();
    /// The count-down to the bank's end, hidden for a bank without one.
    void RefreshTime();
    /// Where the bar stands for these gems: a bank whose cap is its base is full.
    static float Fill(uint32_t base, uint32_t current, uint32_t cap);

    View<Node> Text_Tips{this, "Text_Tips"};
    View<Node> Text_MaxLevel{this, "Text_MaxLevel"};
    View<Button> Btn_Close{this, "Btn_Close"};
    View<Text> Title_Text{this, "Title_Text"};
    View<Button> Btn_PiggyBank{this, "Btn_PiggyBank"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Node> Img_Offer{this, "Img_Offer"};
    View<Text> Text_EndTime{this, "Text_EndTime"};
    View<Slider> Slider_PiggyBank{this, "Slider_PiggyBank"};
    View<Text> Text_Initial{this, "Text_Initial"};
    View<Text> Text_Finish{this, "Text_Finish"};
    View<Text> Text_GemNum{this, "Text_GemNum"};

private:
    void Buy();
    void OnOfferDisposed() override;
};
