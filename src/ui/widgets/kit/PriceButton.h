#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A button that shows what it costs. The window decides what a press does; this only draws the price.
class PriceButton final : public Component {
public:
    /// The price against what the player holds of its currency: while it cannot be paid, the price is in the danger
    /// colour and the face greyed, and the button still answers, so that the window can say why nothing was bought.
    void SetPrice(int64_t price, int64_t held);
    /// "Icons/Glyphs[Gold]" and the like.
    void SetCurrency(std::string_view glyph);

    View<Button> Self{this, "."};
    View<Image> Icon{this, "Icon"};
    View<Text> Text_Price{this, "Text_Price"};
};
