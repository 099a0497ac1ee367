#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_WindowBase.h"

/// Asks the player to rate the game in the store after a stage is passed for the first time.
class UI_Rating final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Rating";

    /// Whether a stage's first pass, with all its waves reached, may offer the rating: sort ids 2, 3, 7, 9 and so on,
    /// at most once a day, never in the China edition and never after the player has rated.
    static bool IsOfferDue(int sortId, bool firstPass, bool allWavesReached);
    /// Opens the prompt on the top layer when it is due, and marks the day unless the stage is the one of sort id 2.
    static bool OfferAfterStage(int sortId, bool firstPass, bool allWavesReached);

    void Init() override;

    int mStartCount = 0;

    View<Button> Star_1{this, "Star_1"};
    View<Button> Star_2{this, "Star_2"};
    View<Button> Star_3{this, "Star_3"};
    View<Button> Star_4{this, "Star_4"};
    View<Button> Star_5{this, "Star_5"};
    View<Image> Star_Light_1{this, "Star_Light_1"};
    View<Image> Star_Light_2{this, "Star_Light_2"};
    View<Image> Star_Light_3{this, "Star_Light_3"};
    View<Image> Star_Light_4{this, "Star_Light_4"};
    View<Image> Star_Light_5{this, "Star_Light_5"};
    View<Node> Img_Hand{this, "Img_Hand"};
    View<Button> Btn_Rate{this, "Btn_Rate"};
    View<Button> Btn_Later{this, "Btn_Later"};

private:
    void OnDisposed() override;
    void Later();
    void Rate();
};
