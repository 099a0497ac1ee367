#include <doctest/doctest.h>

#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "game/session/Calendar.h"
#include "protocol/common/Activities.pb.h"
#include "support/game/NewPlayer.h"
#include "ui/activities/UI_Activity_Ready.h"

namespace {

Rect OnScreen(const Node& root, std::string_view name) {
    const Handle<Node> node = root.FindDescendant(name);
    REQUIRE(node);
    return node->GetComponent<UiRect>()->ScreenRect();
}

}  // namespace

TEST_CASE("an activity's ready screen without a board keeps its parts together, with no empty band in its panel") {
    NewPlayer game;
    game.Start();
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
