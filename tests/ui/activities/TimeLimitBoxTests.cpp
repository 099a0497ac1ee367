/*
 * Tests what a time-limited box gives and how its window plays out. The currency roll is a static
 * function, so its ranges are checked without a window. The window is driven in order:
 * InitWithData starts it, a few seconds bring the piece, a tap on the panel adds the currency to
 * the got list, and the back key then closes it and leaves UI_GotItem open. The last test counts
 * pixels of the chest's colours on a screenshot.
 */
#include <doctest/doctest.h>

#include <cstdlib>

#include "data/items/ItemData.h"
#include "data/rewards/TimeLimitBox.h"
#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/state/PlayerProgress.h"
#include "support/Screenshot.h"
#include "support/game/NewPlayer.h"
#include "support/ui/WindowCheck.h"
#include "ui/activities/boxes/UI_OpenTimeLimitBox.h"
#include "ui/rewards/UI_GotItem.h"
#include "ui/widgets/input/BackKeyControl.h"

TEST_CASE("a box's gold follows the rank within its spread, and a fixed diamond range gives its one count") {
    NewPlayer game;
    game.Start();
    Running<PlayerProgress>().mRankLevel_ = 3;
    TimeLimitBox gold;
    gold.mIndex_ = 0;
    gold.mBaseGoldCount_ = 100;
    gold.mGoldCount_ = 10;
    gold.mGoldFloatCount_ = 2;
    TimeLimitBox gems;
    gems.mIndex_ = 2;
    gems.mDiamondMinCount_ = 5;
    gems.mDiamondMaxCount_ = 5;
    // The gold is drawn at random, so fifty draws are held to bounds and not to one value. The
    // bounds work out as 100 + 4 × (10 - 2) = 132 and 100 + 4 × (10 + 2) = 148, where 4 is the
    // rank level 3 plus one.
    for (int draw = 0; draw < 50; ++draw) {
        const auto coins = std::dynamic_pointer_cast<ItemData>(UI_OpenTimeLimitBox::RollCurrency(gold));
        REQUIRE(coins);
        CHECK(coins->mItemType_ == ItemType::eGold);
        CHECK(coins->mCount_ >= 132);
        CHECK(coins->mCount_ <= 148);
        const auto diamonds = std::dynamic_pointer_cast<ItemData>(UI_OpenTimeLimitBox::RollCurrency(gems));
        CHECK(diamonds->mItemType_ == ItemType::eDiamond);
        CHECK(diamonds->mCount_ == 5);
    }
}

TEST_CASE("a box opens with its piece, then on a tap its currency, and a last tap grants both") {
    NewPlayer game;
    game.Start();
    auto box = std::make_shared<TimeLimitBox>();
    box->Init(0);
    const auto window =
        UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenTimeLimitBox>(UI_OpenTimeLimitBox::NAME);
    REQUIRE(window);
    window->InitWithData(box);
    game.RunSeconds(3.5);
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_OpenTimeLimitBox_Piece.png");
    CHECK(window->GetNode().FindDescendant("BoxEquipShowParticle"));
    // The word to tap stands apart from the piece's quality above it and the open box below it.
    const auto rectOf = [&](std::string_view name) {
        return UiRect::Of(*window->GetNode().FindDescendant(name)).ScreenRect();
    };
    const Rect tips = rectOf("Text_TMP_ClickTips");
    // Screen y grows upwards, so a rect's y is its lower edge and Max().y its upper one; both gaps
    // must be at least 16.
    CHECK(rectOf("Text_TMP_Quality").y - tips.Max().y >= 16.f);
    CHECK(tips.y - rectOf("Box").Max().y >= 16.f);
    const size_t pieces = window->GotDataList().size();
    // The back key does nothing until the currency shows.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.Step();
    // The handle turns false once its window is gone, as the end of this test relies on, so this
    // shows that the back key did not close the box early.
    REQUIRE(window);
    window->GetNode().FindDescendant("Panel")->GetComponent<Button>()->OnClick();
    game.RunSeconds(1.5);
    REQUIRE(window);
    CHECK(window->ShowsCurrency());
    CHECK(window->GotDataList().size() == pieces + 1);
    // The search starts at Item_Pos because the piece's stage has a node of the same name, and
    // this check is about the burst at the currency.
    const auto burst = window->GetNode().FindDescendant("Item_Pos")->FindDescendant("BoxEquipShowParticle");
    REQUIRE(burst);
    CHECK(burst->IsActive());
    CHECK(burst->LocalScale().x == doctest::Approx(200.f));
    const std::vector<std::string> faults = WindowFaults(window->GetNode());
    CHECK_MESSAGE(faults.empty(), Join(faults, "\n"));
    if (const auto gallery = GalleryFolder()) Screenshot().Save(*gallery / "UI_OpenTimeLimitBox.png");
    // With the currency on show the back key counts as the last tap: the window closes and the
    // goods are handed to UI_GotItem.
    BackKeyControl::GetInstance()->removeMostTopUIWindow();
    game.RunSeconds(0.5);
    CHECK_FALSE(window);
    CHECK(UI_Manager::GetInstance()->GetWindow<UI_GotItem>(UI_GotItem::NAME));
}

TEST_CASE("a box opens into a chest of its own colours: the gold box gold, the box of the rare look purple") {
    NewPlayer game;
    game.Start();
    struct Case {
        int row;
        const char* shown;
        const char* notShown;
    };
    // The rims of the two chests.
    constexpr const char* kGold = "#FFC53D";
    constexpr const char* kPurple = "#C084FC";
    for (const Case& c : {Case{0, kGold, kPurple}, Case{1, kPurple, kGold}}) {
        CAPTURE(c.row);
        auto box = std::make_shared<TimeLimitBox>();
        box->Init(c.row);
        const auto window =
            UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_OpenTimeLimitBox>(UI_OpenTimeLimitBox::NAME);
        REQUIRE(window);
        window->InitWithData(box);
        // Dropped and opened, with its piece on show.
        game.RunSeconds(3.5);
        const Rect chest = window->GetNode().FindDescendant("Box")->GetComponent<UiRect>()->ScreenRect();
        const Screenshot shot;
        if (std::getenv("CONTRAIL_SCREENSHOTS")) shot.Keep("OpenTimeLimitBox" + std::to_string(c.row));
        // Only the pixels inside the Box rect are counted. More than 500 of the chest's own rim
        // colour rules out a few stray matches, and a single pixel of the other colour fails the
        // case.
        CHECK(shot.Count(chest, c.shown) > 500);
        CHECK(shot.Count(chest, c.notShown) == 0);
        // The window goes before the next round, so that the next screenshot holds one chest and
        // not the last one's colours as well.
        UI_Manager::GetInstance()->RemoveWindowByObj(Handle<Node>(&window->GetNode()), true);
        game.RunSeconds(0.5);
    }
}
