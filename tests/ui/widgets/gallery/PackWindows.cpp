// How the first-payment packs, the piggy bank, the token store and the midway pass open their windows, for the
// gallery.

#include <doctest/doctest.h>

#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "protocol/common/Offers.pb.h"
#include "ui/widgets/gallery/Gallery.h"

namespace {

/// A bank a third full, with a day to go.
void HoldBank() {
    auto bank = std::make_shared<PiggyBankData>();
    bank->set_payid(239);
    bank->set_basediamond(100);
    bank->set_curdiamond(400);
    bank->set_maxdiamond(1000);
    bank->set_endtime((Calendar::GetTimeStamp(false) + 86000) * 1000);
    Manager<RedPoints>().CheckPiggBank(bank);
}

}  // namespace

// The play page's piggy button pressed with a bank a third full.
const AddToGallery kPiggyBank{"UI_PiggyBank", {.before = HoldBank}};

// The play page's start pressed on the furthest stage after its failures: the midway offer, not yet bought.
const AddToGallery kMidway{"UI_Midway_Challenge", {}};

// The shop's token store button.
const AddToGallery kTokenStore{"UI_VantorToken_ExchangeStore", {}};
