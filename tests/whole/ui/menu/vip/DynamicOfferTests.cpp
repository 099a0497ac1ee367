/*
 * Follows the offer of the day from the address of its picture to its purchase. One test checks
 * which file name is taken from an address; the next writes a picture into the download folder
 * itself and shows that the window closes without one, and also on payment for its own pack. The
 * last buys through the play page while the same offer waits as a pop-up in the queue, and expects
 * it not to open again.
 */
#include <doctest/doctest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "data/rewards/ChargePointInfo.h"
#include "engine/core/base/Strings.h"
#include "engine/render/assets/Bitmap.h"
#include "framework/localization/Localizer.h"
#include "framework/windows/UI_Manager.h"
#include "game/Facets.h"
#include "game/offers/GiftOffers.h"
#include "game/payments/Purchases.h"
#include "game/session/SessionFlags.h"
#include "game/session/SessionServices.h"
#include "game/state/PlayerProgress.h"
#include "protocol/common/Offers.pb.h"
#include "services/bundles/AssetBundleManager.h"
#include "support/framework/Language.h"
#include "support/player/Journey.h"
#include "support/ui/WindowCheck.h"
#include "ui/menu/home/Page_PlayOfferButtons.h"
#include "ui/menu/play/Page_PlaySAComponent.h"
#include "ui/menu/tasks/TaskServer.h"
#include "ui/menu/vip/UI_DynamicOffer.h"
#include "whole/ui/hangar/InHangar.h"
#include "whole/ui/shop/StoreSteps.h"
#include "whole/ui/widgets/gallery/Gallery.h"

namespace {

// The calendar's offer of the day, from the play page's offer button, once the page has downloaded its picture from
// the asset server.
const AddToGallery kOffer{"UI_DynamicOffer", {.open = [](Journey& game) {
                              // The second stage reached opens it, as the stage's settlement announces.
                              Running<PlayerProgress>().mAchieveStage_ =
                                  std::max(Running<PlayerProgress>().mAchieveStage_, 2);
                              UI_Manager::Refresh("CheckOpen");
                              ShowPlayPageAgain(game);
                              REQUIRE(game.RunUntil(
                                  [] {
                                      // The wait ends on an active button, not just a present one.
                                      // The list is tested for emptiness first, as front() on an
                                      // empty vector is undefined.
                                      const auto buttons = Journey::FindAll("Btn_DynamicOffer");
                                      return !buttons.empty() && buttons.front()->IsActive();
                                  },
                                  20));
                              game.Tap("Btn_DynamicOffer");
                              game.WaitFor(UI_DynamicOffer::NAME);
                              return UI_Manager::GetInstance()->GetWindow(UI_DynamicOffer::NAME);
                          }}};

}  // namespace

TEST_CASE("a downloaded picture keeps only a plain name of its address") {
    // The name is what follows the last slash. It comes back empty when it is a dot name or holds
    // a backslash, a colon or a NUL, since such a name could point out of its folder or be cut
    // short. The last address gives its length, 27, because a plain literal would end at the NUL,
    // after 21 characters.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"https://cdn.example/offers/pilot.png", "pilot.png"},
        {"pilot.png", "pilot.png"},
        {"https://cdn.example/offers/", ""},
        {"https://cdn.example/..", ""},
        {"https://cdn.example/.", ""},
        {"https://cdn.example/a\\..\\evil.png", ""},
        {"https://cdn.example/c:evil.png", ""},
        {std::string("https://cdn.example/a\0b.png", 27), ""},
    };
    for (const auto& [url, name] : cases) {
        CAPTURE(url);
        CHECK(SessionServices::PictureFileName(url) == name);
    }
}

TEST_CASE_FIXTURE(TaskServer, "the offer closes without its picture, and its own purchase records its start") {
    const auto& purchases = Running<Purchases>();
    REQUIRE_FALSE(purchases.mChargePointInfos_.empty());
    // The test needs an id that the game knows, and the first will do; the check above keeps
    // begin() from being read on an empty table.
    const auto& [payId, info] = *purchases.mChargePointInfos_.begin();
    auto offer = std::make_shared<DynamicOffer>();
    offer->set_payid(static_cast<uint32_t>(payId));
    offer->set_starttime(1'700'000'000'000);
    offer->set_imageurl("https://cdn.example/offers/missing.png");
    // Returns the handle after half a second, so a window that has shut itself comes back as an
    // empty one.
    const auto open = [&] {
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_DynamicOffer>(UI_DynamicOffer::NAME);
        REQUIRE(window);
        window->InitWithData(offer);
        game.RunSeconds(0.5);
        return window;
    };
    CHECK_FALSE(open());

    const auto bundles = AssetBundleManager::GetInstance();
    REQUIRE((bundles && bundles->bundleData));
    const std::filesystem::path folder = bundles->bundleData->downloadPath;
    std::filesystem::create_directories(folder);
    const std::string png = Bitmap(8, 8).ToPng();
    // Binary mode keeps the bytes from being changed on Windows, and the temporary stream closes
    // at the end of the statement, so the file is complete before the window looks for it.
    std::ofstream(folder / "offer.png", std::ios::binary).write(png.data(), std::ssize(png));
    offer->set_imageurl("https://cdn.example/offers/offer.png");
    const auto window = open();
    REQUIRE(window);
    // A payment for another id comes first and must leave the window open; the added 100000 makes
    // the id differ from the offer's.
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(payId + 100000));
    game.RunSeconds(0.2);
    CHECK(window);
    UI_Manager::Refresh("PaymentResultWithPayload", std::to_string(payId));
    game.RunSeconds(0.5);
    CHECK_FALSE(window);
    CHECK(Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_.TryGet(payId));
    CHECK(*Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_.TryGet(payId) == 1'700'000'000'000);
}

TEST_CASE("a dynamic offer bought by its button before its pop-up's turn in the queue is not offered again") {
    InHangar menu;
    Running<PlayerProgress>().mAchieveStage_ = std::max(Running<PlayerProgress>().mAchieveStage_, 2);
    ShowPlayPageAgain(menu.game);
    REQUIRE(menu.game.RunUntil(
        [] {
            const auto buttons = Journey::FindAll("Btn_DynamicOffer");
            return !buttons.empty() && buttons.front()->IsActive();
        },
        20));
    const auto page = Page_PlaySAComponent::Current();
    REQUIRE(page);
    const auto offers = page->GetComponent<Page_PlayOfferButtons>();
    REQUIRE(offers);
    // Not popped yet today, nor by this page.
    Manager<SessionFlags>().mFirstGoToMainMenuTag = true;
    Manager<GiftOffers>().mAutoPopDynamicOfferTag_ = false;
    offers->hasPopUpDynamicOffer = false;
    // Queued while the offer is still unbought; the purchase below falls between this call and its
    // turn.
    QueueBehindHeldPopUp(menu.game, [&] { offers->AutoPopDynamicOffer(); });

    menu.game.Tap("Btn_DynamicOffer");
    menu.game.WaitFor(UI_DynamicOffer::NAME);
    const int payId = static_cast<int>(offers->mDynamicOfferData->payid());
    // It names the pack and shows what it holds above its price.
    menu.game.RunSeconds(0.5);
    const auto window = UI_Manager::Find<UI_DynamicOffer>();
    REQUIRE(window);
    // The calendar names the title by a text of the game, so that it reads in every language, not its key.
    const std::string titleKey = offers->mDynamicOfferData->title();
    const std::string english = window->Text_Title->GetText();
    CHECK(english == Localizer::Get(titleKey));
    CHECK(english != titleKey);
    CHECK_FALSE(english.empty());
    for (const std::string_view language : {"DE", "RU", "JA"}) {
        CAPTURE(language);
        UseLanguage(language);
        const std::string translated = Localizer::Get(titleKey);
        CHECK(translated != titleKey);
        // A text that fell back to English would pass the check against the key but fail this one.
        CHECK(translated != english);
    }
    // Set before the purchase, so that the rest of the test goes on in English and not in the
    // loop's last language.
    UseLanguage("English");
    CHECK(window->Rewards->Cells().size() == window->mRewards.size());
    CHECK_FALSE(window->mRewards.empty());
    CHECK(Join(ContentsLineFaults(window->Text_Contents->GetNode(), window->mRewards, window->Rewards->GetNode(),
                                  window->Btn_Buy->GetNode()),
               "\n") == "");
    BuyThroughStore(menu.game, "UI_DynamicOffer/Btn_Buy");
    REQUIRE(
        menu.game.RunUntil([&] { return Manager<GiftOffers>().mDynamicOfferPayIdLocalSaveDic_.TryGet(payId); }, 20));
    CloseGotItems(menu.game);
    // The offer must be closed by now, or the last check could not tell a window left over from
    // one opened again.
    REQUIRE_FALSE(menu.game.IsOpen(UI_DynamicOffer::NAME));

    // Removing the held window lets the queue move on; the two seconds give the pop-up time to
    // open if it is going to.
    UI_Manager::GetInstance()->RemoveWindowByObj(UI_Manager::GetInstance()->GetWindow("UI_Setting"), true);
    menu.game.RunSeconds(2);
    CHECK_FALSE(menu.game.IsOpen(UI_DynamicOffer::NAME));
}
