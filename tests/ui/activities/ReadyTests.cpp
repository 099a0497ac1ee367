#include <doctest/doctest.h>

#include <algorithm>

#include "data/items/ItemData.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "protocol/common/Activities.pb.h"
#include "support/game/NewPlayer.h"
#include "ui/activities/UI_Activity_Ready.h"
#include "ui/widgets/items/ItemNormal.h"

namespace {

Rect OnScreen(const Node& root, std::string_view name) {
    const Handle<Node> node = root.FindDescendant(name);
    REQUIRE(node);
    return node->GetComponent<UiRect>()->ScreenRect();
}

/// The supply chase's ready screen, as the activity list opens it: three free entries, a day to run.
Handle<UI_Activity_Ready> OpenChase(NewPlayer& game) {
    auto chase = std::make_shared<Activity>();
    chase->set_id("1");
    chase->set_activityid(1);
    chase->set_title("Activity.Chase.Name");
    chase->set_maxnumber(3);
    chase->set_endtime(static_cast<uint64_t>(Calendar::GetTimeStamp(true)) + 86'400'000);
    const auto ready = UI_Manager::GetInstance()->CreateAndAddWindowByName<UI_Activity_Ready>(UI_Activity_Ready::kName);
    REQUIRE(ready);
    ready->InitWith(chase);
    game.RunSeconds(1);
    return ready;
}

}  // namespace

TEST_CASE("an activity's ready screen without a board keeps its parts together, with no empty band in its panel") {
    NewPlayer game;
    game.Start();
    const Handle<UI_Activity_Ready> ready = OpenChase(game);
    const Node& root = ready->GetNode();
    REQUIRE(root.FindDescendant("Text_Desc")->IsActiveSelf());
    const Rect about = OnScreen(root, "Text_Desc");
    const Rect entries = OnScreen(root, "Text_Atitvity_PlayTime");
    const Rect buttons = OnScreen(root, "Buttons");
    const Rect panel = OnScreen(root, "Panel");
    // Down the panel in order, a line's height or so apart, and the buttons near its foot.
    CHECK(about.y >= entries.Max().y);
    CHECK(about.y - entries.Max().y <= 64.f);
    CHECK(entries.y >= buttons.Max().y);
    CHECK(buttons.y - panel.y <= 64.f);
    CHECK(panel.y >= 0.f);
    CHECK(panel.Max().y <= 1280.f);
}

TEST_CASE(
    "an activity's rewards box is as wide as its row of rewards, each named under its cell, and ends under the "
    "names; the ranking's badge stands inside the banner") {
    NewPlayer game;
    game.Start();
    const Handle<UI_Activity_Ready> ready = OpenChase(game);
    const Node& root = ready->GetNode();
    const Handle<Node> list = root.FindDescendant("ActivityReward_ItemList");
    REQUIRE(list);
    REQUIRE(list->Children().size() == 2);
    const Rect box = OnScreen(root, "Rewards");
    const Rect panel = OnScreen(root, "Panel");
    // The cells as drawn, at the scale that the list gives them.
    float left = 1e9f;
    float right = -1e9f;
    for (const Handle<Node>& entry : list->Children()) {
        const Rect drawn = entry->GetComponent<UiRect>()->ScreenRect();
        CHECK(box.x <= drawn.x);
        CHECK(drawn.Max().x <= box.Max().x);
        left = std::min(left, drawn.x);
        right = std::max(right, drawn.Max().x);
        // A chest's picture alone does not say which chest it is: its name stands under it, and the box ends a
        // margin under the name.
        const Handle<Node> name = entry->Find("Text_Name");
        const Handle<Node> icon = entry->Find("Icon");
        REQUIRE(name);
        REQUIRE(icon);
        REQUIRE(icon->Children().size() == 1);
        const Handle<ItemNormal> cell = icon->Children().front()->GetComponent<ItemNormal>();
        REQUIRE(cell);
        REQUIRE(cell->GetItemData());
        CHECK_FALSE(name->GetComponent<Text>()->GetText().empty());
        CHECK(name->GetComponent<Text>()->GetText() == cell->GetItemData()->mName_());
        const Rect words = name->GetComponent<UiRect>()->ScreenRect();
        CHECK(words.Max().y <= cell->GetComponent<UiRect>()->ScreenRect().y + 1.f);
        CHECK(box.y <= words.y);
        CHECK(words.y - box.y <= 16.f);
    }
    CHECK(box.width - (right - left) <= 160.f);
    CHECK(box.x + box.width / 2 == doctest::Approx(panel.x + panel.width / 2).epsilon(0.01));
    // The badge is clear of the frame's corner and of the title bar, on the banner's picture.
    const Rect badge = OnScreen(root, "Btn_Leaderboard");
    const Rect banner = OnScreen(root, "Bg_Activity");
    const Rect title = OnScreen(root, "TitleBar");
    CHECK(banner.x <= badge.x);
    CHECK(badge.Max().x <= banner.Max().x);
    CHECK(banner.y <= badge.y);
    CHECK(badge.Max().y <= title.y);
}
