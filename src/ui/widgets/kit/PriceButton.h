#pragma once

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A button that shows what it costs. The window decides what a press does; this only draws the price.
class PriceButton final : public Component {
public:
    /// A price that the player cannot pay is written in the danger colour, and the button still answers, so that the
    /// window can say why nothing was bought.
    void SetPrice(int64_t price, bool affordable = true);
    /// "Icons/Glyphs[Gold]" and the like.
    void SetCurrency(std::string_view glyph);

    View<Button> Self{this, "."};
    View<Image> Icon{this, "Icon"};
    View<Text> Text_Price{this, "Text_Price"};
};
