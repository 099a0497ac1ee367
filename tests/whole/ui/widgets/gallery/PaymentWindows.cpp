#include "data/rewards/ChargePointInfo.h"
#include "framework/windows/UI_Manager.h"
#include "game/payments/ChargeType.h"
#include "game/payments/Purchases.h"
#include "services/sdk/desktop/PretendSheets.h"
#include "support/player/Journey.h"
#include "ui/platform/UI_PretendStore.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The store's sheet for a pack of gems, named and priced as the desktop store hands it over.
const AddToGallery kStore{"UI_PretendStore", {.open = [](Journey&) {
                              const auto product = Running<Purchases>().GetChargeInfoByType(ChargeType::eDiamond1);
                              if (!product) throw std::runtime_error("the gem pack is not for sale");
                              PretendSheets::Answers().ShowStore(product->payID, "{}", product->name(),
                                                                 product->price_real);
                              return UI_Manager::GetInstance()->GetWindow(UI_PretendStore::NAME);
                          }}};

}  // namespace
