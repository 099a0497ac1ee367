/*
 * Tests the store's full product list as the player sees it: the order of its rows, which rows
 * come and go, their titles and their layout. The fixture opens the list, reads the charge types
 * of the visible rows from the scroll content, and replaces the super value packs that some rows
 * depend on. A change of state is followed by a payment result sent through the window manager,
 * which makes the open list rebuild. Results 86 and 87 close the list, while 85 leaves it open.
 */
#include <doctest/doctest.h>

#include <cstdlib>
#include <set>

#include "engine/ui/scroll/ScrollView.h"
#include "game/offers/GiftOffers.h"
#include "game/state/Storage.h"
#include "game/sync/OfferLists.h"
#include "protocol/common/Offers.pb.h"
#include "support/Screenshot.h"
#include "ui/menu/UI_MainMenu.h"
#include "ui/shop/UI_AllBilling_iOS.h"
#include "ui/shop/pay/List_ItemSAComponent.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

/// The store's whole list, open over the menu.
struct AllBilling : InHangar {
    // The half second lets the list build its rows before a case reads them.
    Handle<UI_AllBilling_iOS> OpenList() {
        const auto list = Open<UI_AllBilling_iOS>(UI_AllBilling_iOS::NAME);
        game.RunSeconds(0.5);
        return list;
    }

    /// The charge types of the product rows shown, in their order.
    static std::vector<int> Shown(const UI_AllBilling_iOS& list) {
        std::vector<int> types;
        // The rows are the children of the scroll content, so their order there is the order
        // returned.
        const Handle<Node> rows = list.GetNode().FindDescendant("mScrollRect")->FindDescendant("Content");
        for (int i = 0; i < rows->ChildCount(); ++i) {
            const Handle<Node> row = rows->Child(i);
            // Hidden rows are left out, and so is a child without the row component. A type listed
            // twice appears twice in the result.
            if (!row->IsActiveSelf()) continue;
            if (const auto item = row->GetComponent<List_ItemSAComponent>()) types.push_back(item->mIndex_);
        }
        return types;
    }

    // Builds packs with rising pay ids and gems: a count of 3 gives ids 200, 201 and 202 with 100,
    // 200 and 300 gems.
    static void GiveSuperValuePacks(int count) {
        SharedList<KAC> packs;
        for (int k = 0; k < count; ++k) {
            auto pack = std::make_shared<KAC>();
            pack->set_payid(200 + k);
            pack->set_diamond(100 * (k + 1));
            packs.push_back(pack);
        }
        // Replaces the list and does not add to it, so a call with 3 and then one with 6 leaves
        // six packs, not nine.
        Running<OfferLists>().mSuperValueGiftsList = packs;
    }
};

long CountOf(const std::vector<int>& types, int type) {
    return std::ranges::count(types, type);
}

}  // namespace

TEST_CASE_FIXTURE(AllBilling, "the list runs in its fixed order, and its rows that hang on what is held come and go") {
    // Given before the list is opened, since the rows are built from what is held at that time.
    GiveSuperValuePacks(3);
    const auto list = OpenList();
    if (std::getenv("CONTRAIL_SCREENSHOTS")) Screenshot().Keep("AllBilling");
    std::vector<int> shown = Shown(*list);
    // Stops the case on a short list, which would make the range of twelve below run past its end.
    REQUIRE(shown.size() > 20);
    CHECK(std::vector<int>(shown.begin(), shown.begin() + 12) ==
          std::vector<int>{50, 51, 52, 53, 60, 61, 62, 63, 64, 65, 0, 24});
    // Only what the store sells has a row: it sells every product to 268, so the list ends with its last, 265.
    CHECK(shown.back() == 265);
    CHECK(CountOf(shown, 263) == 0);
    // The big pack, not yet bought, and no small pack: 94 once, from its run.
    CHECK(CountOf(shown, 81) == 1);
    CHECK(CountOf(shown, 94) == 1);

    // The big pack is bought and the small ones arrive: the next rebuild drops 81 and lists 94 twice.
    Manager<GiftOffers>().mIsBoughtSuperValue = true;
    GiveSuperValuePacks(6);
    // The new state is already in place when this result arrives, so the rebuild it causes sees
    // the bought pack and the six small ones.
    UI_Manager::Refresh("PaymentResultWithPayload", "85");
    game.RunSeconds(0.3);
    // The result must leave the window open, since the rows are read again through the same
    // handle.
    REQUIRE(game.IsOpen(UI_AllBilling_iOS::NAME));
    shown = Shown(*list);
    CHECK(CountOf(shown, 81) == 0);
    CHECK(CountOf(shown, 94) == 2);
    // Rows are rebuilt, not added to.
    CHECK(CountOf(shown, 50) == 1);
}

TEST_CASE_FIXTURE(AllBilling,
                  "a rebuild keeps the scroll position, and the result of pay id 86 or 87 closes the list") {
    // The list is opened again for each id, because the result at the end of each pass closes it.
    for (const std::string_view payId : {"86", "87"}) {
        CAPTURE(payId);
        const auto list = OpenList();
        const auto scroll = list->GetNode().FindDescendant("mScrollRect")->GetComponent<ScrollView>();
        // A position away from both ends, so a rebuild that jumped to the top or the bottom would
        // be noticed.
        scroll->SetNormalizedPosition(eAxisY, 0.4f);
        game.RunSeconds(0.2);
        const float before = scroll->NormalizedPosition().y;
        UI_Manager::Refresh("PaymentResultWithPayload", "85");
        game.RunSeconds(0.2);
        // The tolerance is 0.01 of one plus the larger value: near 0.4 that allows a drift of
        // about 0.014.
        CHECK(scroll->NormalizedPosition().y == doctest::Approx(before).epsilon(0.01));
        UI_Manager::Refresh("PaymentResultWithPayload", std::string(payId));
        game.RunSeconds(0.3);
        CHECK_FALSE(game.IsOpen(UI_AllBilling_iOS::NAME));
    }
}

TEST_CASE_FIXTURE(AllBilling, "each parts supply is titled by the part that it sells, and no two alike") {
    const auto list = OpenList();
    const std::string part = Storage::CreateBaseItem(11, 0, 1)->mName_();
    // An empty name is found in any string, so the title checks below would pass without proving
    // anything.
    REQUIRE_FALSE(part.empty());
    std::set<std::string> titles;
    for (int type = 50; type <= 53; ++type) {
        CAPTURE(type);
        const auto row =
            list->GetNode().FindDescendant(Format("List_Item_{0}", type))->GetComponent<List_ItemSAComponent>();
        const std::string title = row->Text_Title->GetText();
        CHECK(title.find(part) != std::string::npos);
        titles.insert(title);
    }
    // The set drops equal titles, so four entries from four rows mean that no two are alike.
    CHECK(titles.size() == 4);
}

TEST_CASE_FIXTURE(AllBilling,
                  "the list leaves the top bar in sight, and a row's one reward stands between its start "
                  "and its price") {
    constexpr float kScreenWidth = 720.f;
    constexpr float kMargin = 24.f;
    const auto list = OpenList();
    const auto screenRect = [](const Node& node) { return node.GetComponent<UiRect>()->ScreenRect(); };
    const Handle<Node> topbar =
        UI_Manager::GetInstance()->GetWindow<UI_MainMenu>(UI_MainMenu::NAME)->GetNode().FindDescendant("Topbar");
    REQUIRE(topbar);
    const Rect panel = screenRect(*list->GetNode().FindDescendant("Panel"));
    // Screen y grows upward: the panel's top edge, y plus height, must not rise above the lower
    // edge of the top bar. The half unit here and below allows for rounding.
    CHECK(panel.y + panel.height <= screenRect(*topbar).y + 0.5f);
    CHECK(panel.x >= kMargin - 0.5f);
    // With a width of 720 and margins of 24, the panel has to lie between 24 and 696.
    CHECK(panel.x + panel.width <= kScreenWidth - kMargin + 0.5f);
    CHECK(panel.y >= kMargin - 0.5f);

    // A parts supply shows one cell: as far from the row's start as from its price.
    const Handle<Node> row = list->GetNode().FindDescendant("List_Item_50");
    REQUIRE(row);
    const Rect start = screenRect(*row);
    const Rect cell = screenRect(*row->FindDescendant("Item_Normal"));
    const Rect price = screenRect(*row->FindDescendant("Btn_Buy"));
    // Compares the gap left of the cell with the gap between the cell and the price. The tolerance
    // grows with the gap: 100 and 110 pass, as up to about 16.6 is allowed, while 100 and 130 do
    // not.
    CHECK(cell.x - start.x == doctest::Approx(price.x - (cell.x + cell.width)).epsilon(0.15));

    // Four rewards still fit between the row's start and its price.
    for (const Handle<Node>& other : row->Parent()->Children()) {
        const Handle<Node> content = other->FindDescendant("Billing_Content");
        // Hidden rows have no layout worth measuring, and rows without reward cells have nothing
        // to measure.
        if (!other->IsActiveSelf() || !content) continue;
        for (const Handle<Node>& reward : content->Children()) {
            if (!reward->IsActiveSelf()) continue;
            CAPTURE(other->Name());
            // The left bound is the start of row 50, used for its sibling rows too; the right
            // bound is each row's own price button.
            CHECK(screenRect(*reward).x >= start.x - 0.5f);
            CHECK(screenRect(*reward).x + screenRect(*reward).width <=
                  screenRect(*other->FindDescendant("Btn_Buy")).x + 0.5f);
        }
    }
}
