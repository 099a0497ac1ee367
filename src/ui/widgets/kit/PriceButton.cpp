/*
 * Ties a price label and a currency icon to a button, leaving the comparison of price and holdings
 * to button_look.
 */
#include "ui/widgets/kit/PriceButton.h"

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"
#include "ui/widgets/kit/ButtonLook.h"

void PriceButton::SetPrice(int64_t price, int64_t held) {
    button_look::ShowPaying(GetNode(), *Text_Price, price, held);
}

void PriceButton::SetCurrency(std::string_view glyph) {
    Icon->SetSprite(Assets::Load<Sprite>(glyph));
}

REGISTER_CLASS(PriceButton, Component);
