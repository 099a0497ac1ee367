/*
 * Opens the play page for a player prepared with pending offers and an unfinished battle, then
 * checks what the page's own start does with them. The state lives in shared managers that the
 * page reads as it starts, so all of it is set before the page is opened. The flash sale and the
 * announcements are separate components on the same page, and each is checked through its own
 * flag.
 */
#include <doctest/doctest.h>

#include "game/flow/CurrentBattle.h"
#include "game/flow/SavedBattle.h"
#include "game/flow/ending/FailureOffer.h"
#include "game/offers/GiftOffers.h"
#include "game/session/Calendar.h"
#include "game/session/TutorialFlags.h"
#include "game/state/PlayerProgress.h"
#include "game/sync/OfferLists.h"
#include "game/sync/TaskBook.h"
#include "protocol/common/Offers.pb.h"
#include "services/sdk/KeloSdk.h"
#include "support/Screenshot.h"
#include "ui/menu/home/Page_PlayAutoPop.h"
#include "ui/menu/home/Page_PlayFlashSale.h"
#include "ui/menu/play/OfflinePage.h"

TEST_CASE("on the play page itself the checks run as it starts: the flash sale's button and the resume offer") {
    OfflinePage offline;
    KeloSdk::Instance().Init();
    Running<TaskBook>().mCurDayIndex_ = 8;
    Running<PlayerProgress>().mAchieveStage_ = 3;
    Manager<TutorialFlags>().mTalentTimeCollectTeachTag_ = true;
    Manager<TutorialFlags>().mOpenTreasureBoxTag_ = true;
    for (int i = 0; i < 6; ++i) {
        auto gift = std::make_shared<UserDifferentGift>();
        gift->mutable_threepack1()->mutable_giftpack1()->set_payid(1);
        Running<OfferLists>().mUserDistinctGiftsList.push_back(gift);
    }
    SavedBattle& saved = Manager<SavedBattle>();
    // The battle tag together with health above zero describes a battle left midway, which brings
    // the offer to resume.
    saved.mInBattleTag_ = true;
    saved.mPlayerHp_ = 100;
    // Two more of the column's count-downs, for the look.
    Manager<FailureOffer>().mCurStageFailedGiftIndex_ = 1;
    // Start times are in seconds and lie in the past, so these count-downs are already running
    // when the page opens.
    Manager<FailureOffer>().mCurStageFailedGiftStartTime_ = Calendar::GetTimeStamp(false) - 4000;
    Manager<GiftOffers>().mCurLoginGiftIndex_ = 3;
    Manager<GiftOffers>().mCurLoginGiftStartTime_ = Calendar::GetTimeStamp(false) - 60;
    Manager<CurrentBattle>().SetCurrentStageIndex(1);

    const Handle<Page_PlaySAComponent> page = offline.Open();
    REQUIRE(page);
    offline.game.Step();
    CHECK(page->GetNode().FindDescendant("Btn_DailyLimitedPack")->IsActive());
    CHECK(page->GetComponent<Page_PlayFlashSale>()->mUserDistinctUpdateTag);
    // The page's own announcements hold back while the offer to resume is pending.
    CHECK(page->GetComponent<Page_PlayAutoPop>()->isResumeWindowExist);
    // The picture is kept just when the environment variable is set; the checks do not depend on
    // it.
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("PlayPageOffers");
}
