#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

#include "framework/Prelude.h"

class Journey;

/// Where the game shows a window: over a battle, over a battle that has ended, or over the main menu. The gallery
/// goes through them in that order.
enum class GalleryScene { eBattle, eBattleEnd, eMenu };

/// How the gallery opens one window: as its opener in the game does, with what that opener passes and what the
/// player has by then. A window without an entry is opened by its name alone, on "PopUp".
struct GalleryEntry {
    /// Where the game opens it. By default a window below Windows/Battle/ opens over a battle, and any other over the
    /// main menu.
    std::optional<GalleryScene> scene;
    /// What the window reads as it starts, set before it opens: the player's progress, an event that runs.
    std::function<void()> before;
    /// Opens it as its opener does, passing what the opener passes in the same frame; gives the window's node. By
    /// default by its name, on "PopUp".
    std::function<Handle<Node>(Journey&)> open;
    /// Runs the game until the window shows what a player meets. By default half a second, then until every entrance
    /// animation in it has ended.
    std::function<void(Journey&, const Handle<Node>&)> finish;
    /// Closes it, after its picture. By default it is removed from its layer.
    std::function<void(Journey&, const Handle<Node>&)> close;
};

/// Adds a window's entry to the gallery, in one line beside its other tests:
///
///     const AddToGallery kGotItem{"UI_GotItem", {.open = [](Journey&) { ... }}};
struct AddToGallery {
    AddToGallery(std::string_view window, GalleryEntry entry);
};

/// The entry of a window, if it has one.
const GalleryEntry* FindGalleryEntry(std::string_view window);

/// Opens a window by its name, as most openers do, and gives its node.
Handle<Node> OpenByName(std::string_view window, std::string_view layer = "PopUp");

/// Starts the game server's event of that row now, for its whole run, and waits until the timed refresh has brought
/// it to the game (`arrived`), as a player meets a running event.
void RunEventNow(Journey& game, std::string_view event, const std::function<bool()>& arrived);

/// The window's component of that class, which the opener calls; throws if it has none.
template <class T>
T& WindowPart(const Handle<Node>& window) {
    const Handle<T> part = window ? window->GetComponent<T>() : Handle<T>();
    if (!part) throw std::runtime_error("the window has not the part that its opener calls");
    return *part;
}

/// The stage that the player who meets the menu's windows has reached, and has chosen on the play page: the hangar,
/// its statistics, the player's own card and the power board give the figures of that one player, and the profile's
/// furthest stage is the play page's.
inline constexpr int kFiguresStage = 6;

/// The purse of the player who meets the menu's windows, here and on the server: a player of the first week, past
/// kFiguresStage. An entry whose window's story needs another sets it for its window alone.
inline constexpr int kGalleryGold = 12'400;
inline constexpr int kGalleryGems = 120;

/// The entry, with what `keep` saves of the player put back once its window has closed: `keep` runs before the
/// entry's own `before`, and gives what puts it back. For a window whose story starts an offer on the play page, which
/// would otherwise still run behind the windows after it.
GalleryEntry PutBackAfter(GalleryEntry entry, std::function<std::function<void()>()> keep);

/// What puts those fields back to their values now.
template <class... T>
std::function<void()> KeepAsIs(T&... fields) {
    return [&fields..., values = std::make_tuple(fields...)] { std::tie(fields...) = values; };
}

/// The entry, with the player past kFiguresStage while its window is shown; the stage goes back before the window
/// closes, so that what its close returns to reads the player's own.
GalleryEntry AtFiguresStage(GalleryEntry entry);

/// The entry, with the forge's lesson had while its window is shown, as a player who has come so far has had it: the
/// bag's three like pieces would otherwise start it over the window. The lesson's own windows still find it to come.
GalleryEntry AfterForgeLesson(GalleryEntry entry);

/// The piggy bank of the menu's player, as the battles before have filled it, which the play page shows: 460 gems of
/// 1000, with a day to go.
void HoldPiggyBank();

/// Runs half a second, then until every entrance animation in the window has ended.
void FinishEntrance(Journey& game, const Handle<Node>& window);

/// The menu's play page made again, as a player's return to it makes it, so that it reads what has changed since:
/// a stage reached, an offer that runs. What it then announces by itself is tapped away.
void ShowPlayPageAgain(Journey& game);
