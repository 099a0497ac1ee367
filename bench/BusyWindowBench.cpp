/*
 * Measures what it costs to open three heavily filled windows: the events hub, the fighter pack
 * carousel and the home defence with full decks. One Journey reaches the menu and serves all three
 * in turn, and ReportOpening closes each window before the next is opened. Each gives two figures,
 * one for the opening and one for the frames that follow it.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>

#include "Bench.h"
#include "MenuPlayer.h"
#include "engine/core/runtime/Time.h"
#include "framework/windows/UI_Manager.h"
#include "support/game/HomeDecks.h"
#include "support/player/Journey.h"
#include "ui/activities/hub/UI_Exciting_Activities.h"
#include "ui/shop/offers/FighterPackCarousels.h"

namespace {

const int kSamples = Bench::Count(20, 3);

// The names must match the figure given to ReportOpening with its suffix added, as a goal is tied
// to its figure by name.
const Bench::GoalOf kGoals[] = {
    {"window_busiest_events_hub_frame_share", Bench::Below(1)},
    {"window_busiest_events_hub_settling_frame_share", Bench::Below(1)},
    {"window_busiest_offer_carousel_frame_share", Bench::Below(1)},
    {"window_busiest_offer_carousel_settling_frame_share", Bench::Below(1)},
    {"window_busiest_home_defence_frame_share", Bench::Below(1)},
    {"window_busiest_home_defence_settling_frame_share", Bench::Below(1)},
};

constexpr int kSettlingFrames = 30;

using Opener = std::function<Handle<Node>()>;

// The opener keeps the view and not the text, so the name must outlive it, as a string literal
// does.
Opener ByName(std::string_view name) {
    return [name] { return UI_Manager::GetInstance()->CreateAndAddWindowByName(name); };
}

/// A window opened, a frame run and the window closed again, as a share of a 60 Hz frame, the first opening, which
/// reads its prefab and pictures, aside; and the slowest of the frames after its first, while what it fills in one
/// item a frame comes in.
void ReportOpening(Journey& game, std::string_view figure, const Opener& opener) {
    UI_Manager& windows = *UI_Manager::GetInstance();
    const auto open = [&] {
        const Handle<Node> window = opener();
        Require(bool(window), figure);
        game.Step();
        return window;
    };
    windows.RemoveWindowByObj(open(), true);
    game.Step();
    Bench::Report(std::string(figure) + "_frame_share",
                  Bench::MedianSeconds(kSamples, [&] { windows.RemoveWindowByObj(open(), true); }) / Time::kStep);
    // The first frame runs inside open, before the timer is set, so it stays out of the settling
    // figure.
    const Handle<Node> window = open();
    double slowest = 0.;
    game.TimeFrames([&](double seconds) { slowest = std::max(slowest, seconds); });
    game.Step(kSettlingFrames);
    // The callback refers to a local variable, so it is taken off before the function returns.
    game.TimeFrames({});
    // A window that had closed itself meanwhile would leave nothing to measure.
    Require(bool(window), figure);
    Bench::Report(std::string(figure) + "_settling_frame_share", slowest / Time::kStep);
    windows.RemoveWindowByObj(window, true);
    game.Step();
}

void MeasureBusiestWindows() {
    Journey game;
    ReachMenuWithEvents(game);
    ReportOpening(game, "window_busiest_events_hub", [] {
        const auto hub = UI_Exciting_Activities::OpenAt(UI_Exciting_Activities::eWonderfulActivity);
        return hub ? Handle<Node>(&hub->GetNode()) : Handle<Node>();
    });
    ReportOpening(game, "window_busiest_offer_carousel", ByName(UI_OfferGift_FighterPack_All::kName));
    // The decks have to be in place before the window opens, since it is measured full.
    Manager<HomelandLayouts>().RefreshHLPlatformConfigData(FullDecks());
    ReportOpening(game, "window_busiest_home_defence", ByName("UI_HomeDefense"));
}

const Bench kBusiestWindows("window_busiest", MeasureBusiestWindows);

}  // namespace
