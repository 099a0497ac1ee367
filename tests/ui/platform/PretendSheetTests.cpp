/*
 * Drives the desktop's pretend store and advertisement sheets through a running test game and
 * checks which events the SDK listener sends. A case builds a Desktop, then a recorder that
 * subscribes to the listener's static events, then makes a request on desktop.sdk. The sheet is
 * looked for after the game has stepped, and its answer is read from the recorder after further
 * steps, because neither is expected within the call itself. The recorders keep events in order of
 * arrival, so comparing a whole list checks order, count and content together.
 */
#include <doctest/doctest.h>

#include <fstream>

#include "engine/input/InputFeed.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "net/wire/StoreOrder.h"
#include "services/sdk/DesktopRig.h"
#include "services/sdk/KeloSdkListener.h"
#include "support/game/TestGame.h"
#include "ui/platform/UI_PretendAd.h"
#include "ui/platform/UI_PretendStore.h"
#include "ui/widgets/input/BackKeyControl.h"

namespace {

using Ad = KeloSdk::AdEventType;
using Pay = KeloSdk::PaymentResult;
using Desktop = DesktopOf<TestGame>;

// Hears both payment events, so that a case can check that one purchase is reported once through
// each: with payload and order in heard, and with just the result and pay id in plain.
struct Purchases {
    Purchases() {
        // The handlers keep a pointer to this object, so a recorder must stay at one address while
        // events can arrive. It is therefore made as a plain local and never copied.
        KeloSdkListener::OnPaymentWithPayloadAndOrderInfoEvent->Add(
            [this](Pay result, int id, std::string payload, std::string order) {
                heard.push_back({result, id, std::move(payload), std::move(order)});
            });
        KeloSdkListener::OnPaymentEvent->Add([this](Pay result, int id) { plain.emplace_back(result, id); });
    }

    struct Heard {
        Pay result;
        int id;
        std::string payload;
        std::string order;
    };
    std::vector<Heard> heard;
    std::vector<std::pair<Pay, int>> plain;
};

// Turns each advertisement event into one line of text, so that a run of events compares against a
// literal list. The event's last number is left out of the line.
struct Ads {
    Ads() {
        KeloSdkListener::OnAdEvent->Add([this](Ad kind, int reward, std::string tag, int) {
            heard.push_back(Format("{0} {1} {2}", static_cast<int>(kind), reward, tag));
        });
    }
    // Builds the expected line. It has to use the same format as the handler above, or no
    // comparison could match: reward 1 for "freevideo" gives the kind's number followed by "1
    // freevideo".
    static std::string Of(Ad kind, int reward, std::string_view tag) {
        return Format("{0} {1} {2}", static_cast<int>(kind), reward, tag);
    }
    std::vector<std::string> heard;
};

}  // namespace

TEST_CASE("the pretend store's sheet names the product and its price as the pay table has them") {
    struct Case {
        int payId;
        const char* product;
        const char* price;
    };
    // Pay id 17 brings a product name and a price of its own, while 9999 brings the general
    // product text and no amount, so the second case covers the sheet's fallback.
    for (const Case given :
         {Case{17, "Case of Gems", "$4.99  (No charge)"}, Case{9999, "A product of the game", "No charge"}}) {
        CAPTURE(given.payId);
        Desktop desktop;
        desktop.sdk.PayWithPayload(given.payId, "payload");
        desktop.game.Step();
        const Handle<UI_PretendStore> sheet = UI_Manager::Find<UI_PretendStore>();
        REQUIRE(sheet);
        // Finds a text by its node's name below the sheet, so these names are part of what the
        // case relies on in the sheet's layout.
        const auto label = [&](std::string_view name) {
            return sheet->GetNode().FindDescendant(name)->GetComponent<Text>()->GetText();
        };
        CHECK(label("Text_Product") == given.product);
        CHECK(label("Text_Price") == given.price);
        // The purchase is ended and given a frame before this round's Desktop goes away, so the
        // next round starts with no sheet open.
        sheet->Cancel();
        desktop.game.Step();
    }
}

TEST_CASE("a confirmed pretend purchase reports the payload and an order text that the game server reads") {
    Desktop desktop;
    Purchases purchases;
    // The payload holds '+', '/' and '=', characters that URL encoding would change. It must come
    // back exactly as it was sent.
    desktop.sdk.PayWithPayload(4, "cGF5bG9hZA+/=");
    desktop.game.Step();
    REQUIRE(UI_Manager::Find<UI_PretendStore>());
    // An open sheet has decided nothing yet, so no event may have been sent before the tap.
    CHECK(purchases.heard.empty());
    desktop.Tap("UI_PretendStore", "Btn_Confirm");
    desktop.game.Step(2);
    CHECK_FALSE(UI_Manager::Find<UI_PretendStore>());
    REQUIRE(purchases.heard.size() == 1);
    CHECK(purchases.heard[0].result == Pay::Success);
    CHECK(purchases.heard[0].id == 4);
    CHECK(purchases.heard[0].payload == "cGF5bG9hZA+/=");
    // The order text is read back with the parser for store orders, not compared with a literal,
    // since its number differs from sale to sale. Parse gives an empty optional on failure, hence
    // the REQUIRE before the fields are read.
    const std::optional<StoreOrder> order = StoreOrder::Parse(purchases.heard[0].order);
    REQUIRE(order);
    CHECK(order->payId == 4);
    CHECK(purchases.plain == std::vector<std::pair<Pay, int>>{{Pay::Success, 4}});

    // Every order has a number of its own.
    desktop.sdk.PayWithPayload(4, "again");
    desktop.game.Step();
    // Confirms by calling the sheet directly. The way through the button was covered by the first
    // purchase.
    UI_Manager::Find<UI_PretendStore>()->Confirm();
    desktop.game.Step(2);
    REQUIRE(purchases.heard.size() == 2);
    CHECK(purchases.heard[1].order != purchases.heard[0].order);
}

TEST_CASE("a cancelled, closed or failing pretend purchase reports no success") {
    struct Case {
        const char* how;
        bool storeDown;
        Pay expected;
    };
    // Three ways to leave an open sheet count as a cancel. With the store down no sheet opens at
    // all, and the result is Failed instead.
    for (const Case& given : {Case{"cancel", false, Pay::Cancel}, Case{"close", false, Pay::Cancel},
                              Case{"scene", false, Pay::Cancel}, Case{"down", true, Pay::Failed}}) {
        CAPTURE(given.how);
        Desktop desktop({.store = given.storeDown});
        Purchases purchases;
        desktop.sdk.PayWithPayload(9, "p");
        desktop.game.Step();
        const Handle<UI_PretendStore> sheet = UI_Manager::Find<UI_PretendStore>();
        CHECK(static_cast<bool>(sheet) == !given.storeDown);
        // Wrapping the name in a string_view compares the characters. Comparing two const char
        // pointers would compare addresses.
        if (std::string_view(given.how) == "cancel") desktop.Tap("UI_PretendStore", "Btn_Cancel");
        if (std::string_view(given.how) == "close") desktop.Tap("UI_PretendStore", "Btn_Close");
        // Destroys the sheet's node without any button, as a change of scene might. The buyer must
        // still get an answer, or the game would wait for one without end.
        if (std::string_view(given.how) == "scene") sheet->GetNode().Destroy();
        desktop.game.Step(3);
        // The order event hears of it too, with no payload and no order.
        REQUIRE(purchases.heard.size() == 1);
        CHECK(purchases.heard[0].result == given.expected);
        CHECK(purchases.heard[0].order.empty());
        CHECK(purchases.plain == std::vector<std::pair<Pay, int>>{{given.expected, 9}});
    }
}

TEST_CASE("a pretend advertisement watched to the end earns its reward, and a skipped one does not") {
    for (const bool watch : {true, false}) {
        CAPTURE(watch);
        Desktop desktop;
        Ads ads;
        CHECK(desktop.sdk.HasRewardAd("freevideo"));
        desktop.sdk.ShowRewardAd("freevideo", 1);
        desktop.game.Step(2);
        REQUIRE(UI_Manager::Find<UI_PretendAd>());
        // Both endings are buttons of the same sheet: confirming stands for watching to the end,
        // cancelling for skipping.
        desktop.Tap("UI_PretendAd", watch ? "Btn_Confirm" : "Btn_Cancel");
        desktop.game.Step(2);
        CHECK_FALSE(UI_Manager::Find<UI_PretendAd>());
        // The outcome sits between shown and closed, and it alone carries the reward number 1
        // given to ShowRewardAd. The other two carry -1. Closed comes last in either run, so a
        // listener can resume there whatever the outcome was.
        CHECK(ads.heard == std::vector<std::string>{
                               Ads::Of(Ad::RewardAdShown, -1, "freevideo"),
                               Ads::Of(watch ? Ad::RewardAdShowFinished : Ad::RewardAdShowFailed, 1, "freevideo"),
                               Ads::Of(Ad::RewardAdClosed, -1, "freevideo"),
                           });
    }
}

TEST_CASE("the back key dismisses a pretend sheet as a cancel, and never reaches the menu beneath it") {
    for (const bool advertisement : {true, false}) {
        CAPTURE(advertisement);
        Desktop desktop;
        Ads ads;
        Purchases purchases;
        // The menu as the back key knows it: the base screen, on which a press offers to leave the game.
        const Handle<Node> menu = desktop.game.Spawn(R"(<Node name="UI_MainMenu"/>)");
        // Without a registered window beneath the sheet, the check that the key does not reach the
        // menu would pass for lack of a menu.
        BackKeyControl::GetInstance()->registUIWindow(menu, nullptr);
        if (advertisement) {
            desktop.sdk.ShowRewardAd("freevideo", 1);
        } else {
            desktop.sdk.PayWithPayload(9, "p");
        }
        desktop.game.Step(2);
        const std::string_view sheet = advertisement ? UI_PretendAd::NAME : UI_PretendStore::NAME;
        REQUIRE(UI_Manager::GetInstance()->IsWindowExist(sheet));

        // The key is held over one frame and then released, so that the game sees both a press and
        // a release.
        InputFeed::KeyDown(Key::eBack);
        desktop.game.Step();
        InputFeed::KeyUp(Key::eBack);
        desktop.game.Step(3);
        CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist(sheet));
        CHECK_FALSE(UI_Manager::GetInstance()->IsWindowExist("UI_Tips_ExitGame"));
        if (advertisement) {
            CHECK(ads.heard == std::vector<std::string>{Ads::Of(Ad::RewardAdShown, -1, "freevideo"),
                                                        Ads::Of(Ad::RewardAdShowFailed, 1, "freevideo"),
                                                        Ads::Of(Ad::RewardAdClosed, -1, "freevideo")});
        } else {
            CHECK(purchases.plain == std::vector<std::pair<Pay, int>>{{Pay::Cancel, 9}});
        }
        // With the sheet gone the menu is alone again, and the key asks about leaving as before.
        CHECK(BackKeyControl::GetInstance()->GetRegistUIWindowCount() == 1);
    }
}

TEST_CASE("advertisements made to fail are never ready, and one shown anyway fails at once") {
    // The ads switch makes advertisements fail, just as the store switch does for payments.
    Desktop desktop({.ads = true});
    Ads ads;
    CHECK_FALSE(desktop.sdk.HasRewardAd("freevideo"));
    desktop.sdk.ShowRewardAd("freevideo", 1);
    desktop.game.Step(2);
    CHECK_FALSE(UI_Manager::Find<UI_PretendAd>());
    // The failure is the whole list: with no sheet there is neither a shown nor a closed event, so
    // a caller cannot count on closed after every request.
    CHECK(ads.heard == std::vector<std::string>{Ads::Of(Ad::RewardAdShowFailed, 1, "freevideo")});
}

TEST_CASE("the store reports a sale again until the game takes it over; a book that does not read holds none") {
    Desktop desktop;
    Purchases purchases;
    // Two sales of the same pay id, told apart by payload, so that the later report shows which of
    // them was left.
    for (const std::string_view payload : {"first", "second"}) {
        desktop.sdk.PayWithPayload(4, std::string(payload));
        desktop.game.Step();
        UI_Manager::Find<UI_PretendStore>()->Confirm();
        desktop.game.Step(2);
    }
    REQUIRE(purchases.heard.size() == 2);
    // The first sale is finished by its order text. The report must then bring back the second
    // alone, as one new entry with its old order and not a new number.
    desktop.sdk.FinishPurchase(purchases.heard[0].order);
    desktop.sdk.ReportUnfinishedPurchases();
    desktop.game.Step(2);
    REQUIRE(purchases.heard.size() == 3);
    CHECK(purchases.heard[2].result == Pay::Success);
    CHECK(purchases.heard[2].payload == "second");
    CHECK(purchases.heard[2].order == purchases.heard[1].order);

    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before the next report reads it. The second sale was still unfinished, so a count that stays
    // at 3 shows that the unreadable book counts as empty.
    std::ofstream(Engine::Current().DataFolder() / "Platform" / "StoreSales.json") << "[{\"billingId\": 4,";
    desktop.sdk.ReportUnfinishedPurchases();
    desktop.game.Step(2);
    CHECK(purchases.heard.size() == 3);
}

TEST_CASE("the pretend store's sheet holds its lines without a gap, and each button's label on one line") {
    Desktop desktop;
    desktop.sdk.PayWithPayload(17, "payload");
    desktop.game.RunSeconds(1);
    const Handle<UI_PretendStore> sheet = UI_Manager::Find<UI_PretendStore>();
    REQUIRE(sheet);
    const auto rect = [&](std::string_view name) {
        return sheet->GetNode().FindDescendant(name)->GetComponent<UiRect>()->ScreenRect();
    };
    const Rect button = rect("Btn_Confirm");
    // Screen y grows upwards, so this is the distance from the button's top edge up to the price's
    // bottom edge. A button at y 100 with height 80 and a price at y 212 give 32, which is within
    // the limits. A negative value would mean that they overlap.
    const float gap = rect("Text_Price").y - (button.y + button.height);
    CHECK(gap >= 16);
    CHECK(gap <= 64);
    for (const std::string_view button : {"Btn_Confirm", "Btn_Cancel"}) {
        CAPTURE(button);
        const Handle<Text> label =
            sheet->GetNode().FindDescendant(button)->FindDescendant("Label")->GetComponent<Text>();
        // The two widths are captured so that a failure shows how far the label outgrew its box.
        CAPTURE(label->PreferredWidth());
        CAPTURE(label->Box().width);
        CHECK(label->Layout().lines.size() == 1);
        // A label could also stay on one line by shrinking, so the font size has a floor as well.
        CHECK(label->Layout().fontSize >= 28);
    }
    sheet->Cancel();
    desktop.game.Step();
}
