#include "ui/shop/ShopCells.h"

#include "engine/core/data/Register.h"

REGISTER_CLASS(GemPackCell, Component);
REGISTER_CLASS(Btn_BuyGemSAComponent, GemPackCell);
REGISTER_CLASS(Btn_AdvGemSAComponent, Component);
REGISTER_CLASS(Btn_BuyCoinSAComponent, Component);
REGISTER_CLASS(Btn_AdvCoinSAComponent, Component);
