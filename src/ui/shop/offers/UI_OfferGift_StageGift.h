/*
 * Declares the stage gift window and the cell that shows one of its rewards; the window looks the
 * cell component up on the nodes of its reward row and gives it a reward and the stage index.
 */
#pragma once

#include <memory>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"
#include "ui/shop/offers/OfferWindow.h"

class ChargePointInfo;

/// A reward of a stage gift: its icon and count, with the stage's colour.
class StageGiftItemSAComponent final : public Component {
public:
    void InitWithData(const std::shared_ptr<BaseItemData>& reward, int index);
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() {}

    // Counted from zero. The default of 0 shows neither colour, so a cell that starts before
    // InitWithData looks plain.
    int mStageIndex = 0;

    View<Node> Img_Green_I{this, "Img_Green_I"};
    View<Node> Img_Purple_I{this, "Img_Purple_I"};
    View<Image> Img_Icon{this, "Img_Icon"};
    View<Text> Text_Count{this, "Text_Count"};

private:
    // Applies the colour again at the start, whichever of this and InitWithData comes first.
    void OnStart() override;
    void ShowColour();
};

/// The gift of the furthest stage, offered when the stage is reached.
class UI_OfferGift_StageGift final : public OfferWindow {
public:
    static constexpr std::string_view kName = "UI_OfferGift_StageGift";

    void Init() override;
    // Needs mGiftData to be set.
    void InitUI();

    // Position in the purchase list, one less than the stage; -1 until Init.
    int mIndex = -1;
    // Stays null when the stage has no gift, and the window then sells nothing.
    std::shared_ptr<ChargePointInfo> mGiftData;

    View<Text> Text_Title{this, "Text_Title"};
    View<Node> Img_Offer{this, "Img_Offer"};
    // Takes the place of Img_Offer for the first stage.
    View<Node> Img_Offer_1{this, "Img_Offer_1"};
    View<Node> Img_Green{this, "Img_Green"};
    View<Node> Img_Purple{this, "Img_Purple"};
    View<Text> Text_Price{this, "Text_Price"};
    View<Text> Text_OriginalPrice{this, "Text_OriginalPrice"};
    View<Node> StageGiftItem{this, "StageGiftItem"};
    View<Node> Img_Add_StageGift{this, "Img_Add_StageGift"};
    View<Text> Text_Gift_Desc{this, "Text_Gift_Desc"};
    View<Node> StageGift_Info{this, "StageGift_Info"};
    View<Button> Btn_Buy{this, "Btn_Buy"};
    View<Button> Btn_Close{this, "Btn_Close"};
};
