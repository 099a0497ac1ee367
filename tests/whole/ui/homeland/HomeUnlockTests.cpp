// The windows of a platform or a guardian that the player does not have yet: how each is had, and buying one.

#include <doctest/doctest.h>

#include "data/homeland/HomelandBossData.h"
#include "data/homeland/HomelandPlatformData.h"
#include "data/items/UnlockType.h"
#include "engine/assets/Assets.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "game/modes/WorldBossWeek.h"
#include "game/session/Counts.h"
#include "game/sync/EquipmentCatalogue.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "protocol/tcp/ReqType.pb.h"
#include "support/LogWatch.h"
#include "support/UiChecks.h"
#include "support/client/ServedRequests.h"
#include "support/framework/Language.h"
#include "support/game/HomeBaseState.h"
#include "support/ui/WindowCheck.h"
#include "tables/Guardian.h"
#include "tables/Platform.h"
#include "ui/homeland/UI_HomeCannonPop.h"
#include "ui/homeland/UI_Home_BuyPlatform.h"
#include "ui/homeland/UI_Home_Forge.h"
#include "ui/homeland/UI_Home_GetBoss.h"
#include "ui/homeland/UI_Home_Unlock.h"
#include "whole/ui/homeland/AtHomeBase.h"

namespace {

// Opens the windows that offer a platform or a guardian by row, and reads from the server's stock
// whether a platform is owned. The openers go through one template, so each window is built from
// fresh data for its row and has had time to settle before a test reads it. The tests then tap by
// path, wait for windows to go, and compare three views of a purchase: the window, the wallet and
// stock of the game, and the server's stock. A window is usually removed before the next of its
// name is opened, since taps and waits find windows by name.
struct Unowned : AtHomeBase {
    /// The window that offers a piece of the base not yet had, opened on its table's row as the base page opens it.
    template <typename Window, typename Data>
    Handle<Window> OpenOffer(std::string_view name, int number, int row, double settle) {
        // Data must be a type whose InitData takes these five values, and Window one whose
        // InitWith takes a shared pointer to it. A window that could not be made ends the test
        // here, before anything is read from it.
        auto data = std::make_shared<Data>();
        data->InitData(number, row, 1, -1, 0);
        const auto window = UI_Manager::GetInstance()->CreateAndAddWindowByName<Window>(name);
        REQUIRE(window);
        window->InitWith(data);
        // Time passes after InitWith and not before it, so the texts and buttons that a caller
        // reads are those of the given row.
        game.RunSeconds(settle);
        return window;
    }

    Handle<UI_Home_BuyPlatform> OpenPlatform(int row) {
        return OpenOffer<UI_Home_BuyPlatform, HL_PlatformData>(UI_Home_BuyPlatform::kName, tables::Platform::kNumber,
                                                               row, 0.5);
    }

    Handle<UI_Home_GetBoss> OpenGuardian(int row, double settle = 0.5) {
        return OpenOffer<UI_Home_GetBoss, HL_BossData>(UI_Home_GetBoss::kName, tables::Guardian::kNumber, row, settle);
    }
    // Asks whether the named part of a platform's window is active. The price buttons and the
    // confirm button are told apart this way, since a button that is not offered stays in the
    // window, switched off.
    bool Shown(const Handle<UI_Home_BuyPlatform>& window, std::string_view name) {
        return Named<Node>(window->GetNode(), name).IsActive();
    }
    // Reads the server's stock and not the game's, so a test can tell a purchase that was booked
    // from one that was merely shown. A missing record and a record with a count of 0 both read as
    // not owned.
    static bool OwnedOnServer(int row) {
        bool owned = false;
        OnServerStock([&](RewardItems& stock) {
            for (const HLPlatformItem& platform : stock.platformarray())
                owned = owned || (platform.itemid() == backend::home_ids::Platform(row) && platform.count() > 0);
        });
        return owned;
    }
};

}  // namespace

TEST_CASE_FIXTURE(Unowned,
                  "a platform of the ladder shows its score to reach, one of a stage the stage as the player sees it, "
                  "and confirm closes with nothing sent") {
    const auto byStage = OpenPlatform(0);
    CHECK(Named<Text>(byStage->GetNode(), "Text_How_Get").GetText() == "Unlocks at stage 1.");
    // The offer of row 0 goes before that of row 1 is opened, so the tap and the wait at the end
    // of the test concern a single window.
    UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_BuyPlatform::kName, true);
    game.RunSeconds(0.5);
    const auto window = OpenPlatform(1);
    CHECK(Shown(window, "Text_How_Get"));
    // The number alone is looked for, so the sentence around the score can be reworded without
    // breaking the test.
    CHECK(Named<Text>(window->GetNode(), "Text_How_Get").GetText().find("600") != std::string::npos);
    CHECK(Shown(window, "Btn_Confirm"));
    // This platform is reached by score and not bought, so none of the four ways to pay may stand
    // beside the confirm button.
    for (const char* price : {"Btn_CostGem", "Btn_CostCoin", "Btn_CostToken", "Btn_CostCash"})
        CHECK_FALSE(Shown(window, price));
    game.Tap("UI_Home_BuyPlatform/Btn_Confirm");
    game.WaitUntilGone(UI_Home_BuyPlatform::kName);
    // The button closes the window and must not grant the platform: the server still has none of
    // row 1.
    CHECK_FALSE(OwnedOnServer(1));
}

TEST_CASE_FIXTURE(Unowned, "short of gems a platform is not bought; with them the server sells it once") {
    // Row 3 is sold for gems. Its price is 4000, as the wallet check at the end of the test shows.
    const auto window = OpenPlatform(3);
    REQUIRE(Shown(window, "Btn_CostGem"));
    // It says what is for sale: the platform's name, and its energy, attack and hit points at its first level.
    const HomelandPlatformData& kind = *window->mHomelandPlatformData_;
    CHECK_FALSE(Named<Text>(window->GetNode(), "Text_Name").GetText().empty());
    CHECK(Named<Text>(window->GetNode(), "Text_Energy").GetText().find(std::to_string(kind.mEnergyLimit_)) !=
          std::string::npos);
    // The figures in the platform's own window's form: "5,600", not "5600".
    REQUIRE(kind.GetHpValue(1) >= 1000);
    for (const auto& [label, value] : {std::pair{"Text_Atk", kind.GetAtkValue(1)}, {"Text_Hp", kind.GetHpValue(1)}}) {
        CAPTURE(label);
        const std::string shown = Named<Text>(window->GetNode(), label).GetText();
        CHECK(shown.find(WorldBossWeek::Numdispose(std::to_string(value))) != std::string::npos);
        // The plain digits must be absent too, but this can be asked just of figures from 1000 up:
        // a shorter one has no separator, so its plain form is what the window rightly shows.
        if (value >= 1000) CHECK(shown.find(std::to_string(value)) == std::string::npos);
    }
    CHECK_FALSE(Shown(window, "Btn_Confirm"));
    // A price is the figure alone beside its currency, without a tile's "x", in the count's one form.
    const Text& price = Named<Text>(window->GetNode(), "Text_GemNum");
    CHECK(price.GetText() == Counts::CountText(kind.mUnlockValue_));
    game.Tap("UI_Home_BuyPlatform/Btn_CostGem");
    game.RunSeconds(1);
    // The whole list is compared, so a second tip or a different one fails as well.
    CHECK(tips == std::vector<int>{7});
    CHECK(game.IsOpen(UI_Home_BuyPlatform::kName));
    CHECK_FALSE(OwnedOnServer(3));
    // The tip opens the gem shop too.
    CHECK(game.IsOpen("UI_LackShop_Gem"));
    // The shop lies over the offer, which is still open and is tapped again below once the gems
    // are there.
    UI_Manager::GetInstance()->RemoveWindowByName("UI_LackShop_Gem");
    game.RunSeconds(3);

    GiveGems(4000);
    // Read after the gems are given, so the difference at the end is the price alone: one sale
    // takes 4000, and a sale booked twice would take 8000.
    const int gems = Running<Wallet>().DiamondCount();
    game.Tap("UI_Home_BuyPlatform/Btn_CostGem");
    game.WaitUntilGone(UI_Home_BuyPlatform::kName);
    // The platform is shown as received, until a tap anywhere, its words "Tap anywhere to continue" too.
    CHECK(game.IsOpen("UI_GotItemInHomeland"));
    const Handle<Node> words = Journey::FindAll("UI_GotItemInHomeland/Text_TMP_Close").at(0);
    game.RunSeconds(1);
    game.TapAt(words->GetComponent<UiRect>()->ScreenRect().Center());
    game.WaitUntilGone("UI_GotItemInHomeland");
    // The server's stock and the game's own are checked separately, since either could have the
    // platform without the other.
    CHECK(OwnedOnServer(3));
    CHECK(Manager<HomelandStock>().IsHaveHLPlatformData(3));
    CHECK(Running<Wallet>().DiamondCount() == gems - 4000);
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(Unowned, "a platform sold in the store without a product of its kind keeps its laid-out price") {
    const auto window = OpenPlatform(3);
    // The first window is used to reach the data of row 3 and change it. The window opened next
    // shows the cash button, so it reads the same data object and not a copy made for the first
    // window.
    window->mHomelandPlatformData_->mUnlockType_ = UnlockType::eBillingPoint;
    window->mHomelandPlatformData_->mUnlockValue_ = 999;
    const auto again = OpenPlatform(3);
    REQUIRE(Shown(again, "Btn_CostCash"));
    // Kept as a string of its own, so the later comparison is with the text as it stood before the
    // tap.
    const std::string price = Named<Text>(again->GetNode(), "Text_CashNum").GetText();
    game.Tap("UI_Home_BuyPlatform/Btn_CostCash");
    game.RunSeconds(1);
    // With no product to sell, the tap neither closes the window nor changes the price that it
    // shows.
    CHECK(game.IsOpen(UI_Home_BuyPlatform::kName));
    CHECK(Named<Text>(again->GetNode(), "Text_CashNum").GetText() == price);
}

TEST_CASE_FIXTURE(Unowned, "a guardian that a stage opens shows the stage; any other shows only its picture") {
    const auto open = [this](int row) { return OpenGuardian(row); };
    const auto byStage = open(0);
    CHECK(Named<Node>(byStage->GetNode(), "Text_How_Get").IsActive());
    // Its stage counted from 0, named as the player sees it on the stage.
    CHECK(Named<Text>(byStage->GetNode(), "Text_How_Get").GetText() == "Unlocks at stage 1.");
    // In this window the button named Btn_CostGem closes it. The tap clears the way for the next
    // guardian, and nothing is bought by it.
    game.Tap("UI_Home_GetBoss/Btn_CostGem");
    game.WaitUntilGone(UI_Home_GetBoss::kName);
    const auto forGems = open(2);
    CHECK_FALSE(Named<Node>(forGems->GetNode(), "Text_How_Get").IsActive());
}

TEST_CASE_FIXTURE(Unowned, "a guardian's window is as tall as what it says, with no empty band above its button") {
    for (const char* language : {"English", "JA", "AR"}) {
        CAPTURE(language);
        UseLanguage(language);
        // One that a stage opens, and one had otherwise, which tells no way to have it.
        for (const int row : {0, 2}) {
            CAPTURE(row);
            // Given a whole second instead of the usual half, since this test measures positions
            // and not just texts.
            const auto window = OpenGuardian(row, 1);
            Node& root = window->GetNode();
            // The lowest text differs by row: row 0 ends with how to get the guardian, while row 2
            // hides that line and ends with the description.
            const Node& last = Named<Node>(root, row == 0 ? "Text_How_Get" : "Text_Desc");
            const std::optional<Rect> letters = LettersOnScreen(last);
            // No letters on the screen means nothing to measure, so the test stops here instead of
            // reading an empty optional.
            REQUIRE(letters);
            const Rect button = Named<Node>(root, "Btn_CostGem").GetComponent<UiRect>()->ScreenRect();
            // What the window says last, and then the button, a margin below its letters (the screen's y rises).
            const float gap = letters->y - (button.y + button.height);
            CHECK(gap > 0.f);
            CHECK(gap < 40.f);
            // The gap above the button does not show an empty stretch higher up, so the tallest
            // bare band within the body is held to the same limit.
            CHECK(TallestBareBand(*root.FindDescendant("Body")) < 40.f);
            UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_GetBoss::kName, true);
            game.RunSeconds(0.5);
        }
    }
    // The loop ends in Arabic, so the language is set back to English.
    UseLanguage("English");
}

TEST_CASE_FIXTURE(Unowned, "the defence window's lists open the cannon's window and the forge") {
    home_base_state::LaidOut();
    REQUIRE(UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_HomeDefense"));
    game.RunSeconds(1.5);
    game.Tap("UI_HomeDefense/Btn_Cannon");
    game.RunSeconds(1);
    game.Tap("UI_HomeDefense/SelectCannon/C0/CannonItem");
    REQUIRE(game.RunUntil([] { return bool(UI_Manager::Find<UI_HomeCannonPop>()); }, 5));
    const auto popup = UI_Manager::Find<UI_HomeCannonPop>();
    // Checked before the fields below are read through the window.
    REQUIRE(popup->Data());
    CHECK(popup->mEquip_);
    // The cannon was picked from the list and stands on no battery, which the index -1 records.
    CHECK(popup->mHLCannonConfigData_->mEquipBatteryIndex_ == -1);
    game.RunSeconds(0.5);
    // The cannon's window must go first, as the next tap is meant for the defence window beneath
    // it.
    game.Tap("UI_HomeCannonPop/Btn_Equip_Close");
    game.WaitUntilGone(UI_HomeCannonPop::kName);
    game.Tap("UI_HomeDefense/Btn_Fuse");
    REQUIRE(game.RunUntil([] { return bool(UI_Manager::Find<UI_Home_Forge>()); }, 5));
}

TEST_CASE_FIXTURE(Unowned, "a platform's price tapped twice before the server's answer buys it once") {
    OpenPlatform(3);
    // Enough for two purchases at 4000. With gems for just one, a second purchase would fail for
    // want of gems, and the test would pass without the double tap being held back.
    GiveGems(8000);
    const int gems = Running<Wallet>().DiamondCount();
    const ServedRequests unlocks(PlaneTcp::UnlockHomelandPlatform);
    // Both taps fall in one frame, so no answer can come between them: the window itself has to
    // drop the second.
    game.TapTwiceInOneFrame("UI_Home_BuyPlatform/Btn_CostGem");
    game.WaitUntilGone(UI_Home_BuyPlatform::kName);
    // Leaves time for a second request or a second reward window to turn up before they are
    // counted.
    game.RunSeconds(1);
    CHECK(unlocks.Count() == 1);
    CHECK(Journey::FindAll("UI_GotItemInHomeland").size() == 1);
    CHECK(Running<Wallet>().DiamondCount() == gems - 4000);
    CHECK(LogWatch::TakeFailures().empty());
    CheckNoDifferences(LedgerDifferences());
}

TEST_CASE_FIXTURE(Unowned, "the defence window's three list buttons speak in one size, in Japanese too") {
    home_base_state::LaidOut();
    for (const std::string_view language : {"English", "JA"}) {
        CAPTURE(language);
        UseLanguage(language);
        const Handle<Node> window = UI_Manager::GetInstance()->CreateAndAddWindowByName("UI_HomeDefense");
        REQUIRE(window);
        game.RunSeconds(1.5);
        std::vector<float> sizes;
        for (const std::string_view button : {"Btn_Platform", "Btn_Cannon", "Btn_Boss"}) {
            // Each of the three buttons has a child named Label, so the search starts at the
            // button and not at the window.
            const auto& label = Named<engine::Text>(Handle<Node>(&Named(window, button)), "Label");
            CAPTURE(label.GetText());
            // An empty label would say nothing about the size at which the words are drawn.
            CHECK_FALSE(label.GetText().empty());
            // The size that it is drawn at, after best fit.
            sizes.push_back(label.BestFitSizeOf(label.GetText()));
        }
        CHECK(sizes[0] == doctest::Approx(sizes[1]));
        CHECK(sizes[1] == doctest::Approx(sizes[2]));
        UI_Manager::GetInstance()->RemoveWindowByName("UI_HomeDefense", true);
        game.RunSeconds(0.5);
    }
    UseLanguage("English");
}

TEST_CASE_FIXTURE(
    Unowned, "a guardian stands in the frame of its row's quality both where a stage opens it and where it is had") {
    // The rows are of three qualities: blue, purple and yellow.
    for (int row = 0; row < 3; ++row) {
        CAPTURE(row);
        const auto kind = Running<HomelandCatalogue>().GetHomelandBossData(row);
        REQUIRE(kind);
        // The expected sprite comes from the quality in the row's own data, so the test follows
        // the table if a row's quality changes.
        const auto frame = Assets::Load<Sprite>(EquipmentCatalogue::BackFramePath(kind->mQualityType_));
        auto boss = std::make_shared<HL_BossData>();
        boss->InitData(tables::Guardian::kNumber, row, 1, -1, 0);
        const auto had = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Home_GetBoss>(UI_Home_GetBoss::kName);
        REQUIRE(had);
        had->InitWith(boss);
        const auto opened = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Home_Unlock>(UI_Home_Unlock::NAME);
        REQUIRE(opened);
        // Both windows stand open together for the same row, so one wait serves both and their
        // frames are compared with the same sprite.
        opened->InitWith(22, -1, row);
        game.RunSeconds(0.5);
        CHECK(Named<Image>(had->GetNode(), "Bg_Boss").GetSprite() == frame);
        CHECK(Named<Image>(opened->GetNode(), "Bg_Boss_Frame").GetSprite() == frame);
        // Both go before the next row, or the windows of this row would still be open under the
        // same names.
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_GetBoss::kName, true);
        UI_Manager::GetInstance()->RemoveWindowByName(UI_Home_Unlock::NAME, true);
        game.RunSeconds(0.5);
    }
}
