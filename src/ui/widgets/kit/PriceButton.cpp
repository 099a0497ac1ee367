#include "ui/widgets/kit/PriceButton.h"

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Sprite.h"

namespace {
constexpr Color kAffordable = Color::FromBytes(0x0B, 0x10, 0x26);
constexpr Color kTooDear = Color::FromBytes(0xC8, 0x1E, 0x3C);
}  // namespace

void PriceButton::SetPrice(int64_t price, bool affordable) {
    Text_Price->SetText(ToText(price));
    Text_Price->SetColor(affordable ? kAffordable : kTooDear);
}

void PriceButton::SetCurrency(std::string_view glyph) {
    Icon->SetSprite(Assets::Load<Sprite>(glyph));
}

REGISTER_CLASS(PriceButton, Component);
