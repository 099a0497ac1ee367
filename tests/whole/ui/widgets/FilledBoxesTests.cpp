// Boxes that a player would read as unfinished if they stood half empty: what they hold covers them, measured on the
// windows as they open.

#include <doctest/doctest.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ui/canvas/UiRect.h"
#include "framework/windows/UI_Manager.h"
#include "support/UiChecks.h"
#include "support/ui/WindowCheck.h"
#include "ui/ranking/UI_ProvingGround_RankingRewards.h"
#include "whole/ui/hangar/InHangar.h"

namespace {

Rect OnScreen(const Node& node) {
    return node.GetComponent<UiRect>()->ScreenRect();
}

/// How much of the row's width lies between the start of the first of what it shows and the end of the last.
float WidthSpanned(const Node& row, const std::vector<Rect>& shown) {
    float from = OnScreen(row).Max().x;
    float to = OnScreen(row).x;
    for (const Rect& part : shown) {
        from = std::min(from, part.x);
        to = std::max(to, part.Max().x);
    }
    return std::max(0.f, to - from) / OnScreen(row).width;
}

}  // namespace

TEST_CASE("the friendly match's four stakes and the pilots' list fill their boxes, with no bare band below") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        MenuIn menu(language);
        const Handle<Node> duel = menu.OpenSettled("UI_PvpFriendlyMatch");
        const Node& body = Named<Node>(duel, "Body");
        CHECK(TallestBareBand(body) < 0.05f * OnScreen(body).height);
        UI_Manager::GetInstance()->RemoveWindowByObj(duel, true);
        menu.game.RunSeconds(0.2);

        // Every pilot of the table, in rows that reach the foot of the list's well.
        const Handle<Node> pilots = menu.OpenSettled("UI_SelectPilot");
        const Node& list = Named<Node>(pilots, "List");
        CHECK(TallestBareBand(list) < 0.05f * OnScreen(list).height);
        UI_Manager::GetInstance()->RemoveWindowByObj(pilots, true);
        menu.game.RunSeconds(0.2);
    }
}

TEST_CASE("each band of the proving ground's rewards spreads its places and its rewards across its row") {
    for (const std::string_view language : {"English", "AR"}) {
        CAPTURE(language);
        MenuIn menu(language);
        const Handle<Node> window = menu.OpenSettled("UI_ProvingGround_RankingRewards");
        const auto& bands = UI_Manager::Find<UI_ProvingGround_RankingRewards>()->Bands();
        REQUIRE(bands.size() >= 3);
        for (const auto& band : bands) {
            const Handle<Node> row(&band->GetNode());
            std::vector<const Node*> tiles;
            for (const Handle<Node>& tile : Named<Node>(row, "Items").Children())
                if (tile->IsActive()) tiles.push_back(tile.Get());
            REQUIRE(tiles.size() >= 2);
            // The places' letters, not the box that holds them.
            const std::optional<Rect> title = LettersOnScreen(Named<Node>(row, "Text_Title"));
            REQUIRE(title);
            CHECK(WidthSpanned(*row, {*title, OnScreen(*tiles.front()), OnScreen(*tiles.back())}) > 0.8f);
            // The rewards stand apart from the places, not against them.
            for (const Node* tile : tiles) CHECK_FALSE(OnScreen(*tile).Overlaps(*title));
        }
        UI_Manager::GetInstance()->RemoveWindowByObj(window, true);
        menu.game.RunSeconds(0.2);
    }
}
