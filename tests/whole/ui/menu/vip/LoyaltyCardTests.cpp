/*
 * Opens the activities hub at the loyalty cards' page and checks what the page shows and how it
 * reacts. OpenCardsTab prepares the session state, and has to run before a window is opened, both
 * for the gallery entry and for the tests. The first test flips the card through the page
 * component and reads back its page index, the tutorial flag and the pointing finger. The second
 * puts a timed coupon into storage and watches the discounted price go away as game time passes.
 */
#include <doctest/doctest.h>

#include "data/items/ItemData.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/payments/RedPoints.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/Storage.h"
#include "support/Screenshot.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/vip/LoyaltyCards.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

/// As for a player who has opened chests, with the server's time known: the cards' tab shows.
void OpenCardsTab() {
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    Manager<Calendar>().mSyncTime_ = static_cast<uint64_t>(Calendar::GetTimeStamp(true));
}

// As the play page's loyalty button opens the hub at the cards' tab.
const AddToGallery kCards{"UI_LoyaltyCard_CN", {.open = [](Journey&) {
                              OpenCardsTab();
                              return OpenByName(UI_LoyaltyCard_CN::NAME);
                          }}};

}  // namespace

TEST_CASE_FIXTURE(TaskServer, "the hub's cards page flips a card at a tap, once its last flip has ended") {
    OpenCardsTab();
    // Cleared so that the pointing finger is up at first; the first flip below sets the flag and
    // hides the finger.
    Manager<TutorialFlags>().IsTutorMonthCard = false;
    const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eLoyaltyCard);
    game.RunSeconds(1);
    REQUIRE(hub);
    REQUIRE(hub->CurrentPage());
    const auto page = hub->CurrentPage()->GetComponent<LoyaltyCard_CN_ExSAComponent>();
    REQUIRE(page);
    CHECK_FALSE(Manager<RedPoints>().mIsShowMonthCardMask_);
    CHECK(page->Tutorial_Finger_up->IsActiveSelf());
    CHECK(page->Btn_Buy_Pro->GetNode().IsActiveSelf());
    CHECK_FALSE(page->Bought_Pro->IsActiveSelf());
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "LoyaltyCard_CN_Ex.png");
    const std::vector<std::string> faults = WindowFaults(hub->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));

    // Flip returns whether it took the tap: true here, false for the repeat made while the card
    // still turns.
    CHECK(page->Flip(true));
    CHECK(page->mDistinguishedPageIndex == 1);
    CHECK(Manager<TutorialFlags>().IsTutorMonthCard);
    CHECK_FALSE(page->Tutorial_Finger_up->IsActiveSelf());
    // A tap while it turns changes nothing; after it, the card turns back.
    CHECK_FALSE(page->Flip(true));
    // Half a second is enough for the turn to end, so the next flip is accepted and the index goes
    // from 1 back to 0.
    game.RunSeconds(0.5);
    CHECK(page->Flip(true));
    CHECK(page->mDistinguishedPageIndex == 0);
}

TEST_CASE_FIXTURE(TaskServer, "a discounted offer shows while its coupon lasts") {
    OpenCardsTab();
    auto coupon = ItemData::Create(ItemType::eDiscountsCard_Discount, 1);
    // The coupon runs out five seconds from now: it still holds at the first look after 1.5
    // seconds, and is over at the second, after 7.5.
    coupon->mTimestamp_ = Calendar::GetTimeStamp(false) + 5;
    Running<Storage>().AddBaseItemToStorage(coupon, false);
    const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eLoyaltyCard);
    game.RunSeconds(1.5);
    const auto page = hub->CurrentPage()->GetComponent<LoyaltyCard_CN_ExSAComponent>();
    REQUIRE(page);
    CHECK(page->Buy1_3->IsActiveSelf());
    CHECK_FALSE(page->Buy1_2->IsActiveSelf());
    game.RunSeconds(6);
    CHECK_FALSE(page->Buy1_3->IsActiveSelf());
}
