#pragma once

#include <string>
#include <string_view>

class Journey;
struct PlayerMirror;

namespace first_week {

struct Diary;

/// The draws and offers of the week that run on the day, each from its cell of the events hub, used once as a player
/// would; the ledger agrees with the game after each.
void UseDraws(Journey& game, Diary& diary);

/// Goes back to the play page, the last opened window first, by its own button or else by the back key.
void BackToPlayPage(Journey& game);

/// What a goods pop-up shows is taken.
void TakeShownGoods(Journey& game);

/// Taps the event's cell of the events hub, dragging the list up to a cell below its first rows.
void TapHubCell(Journey& game, std::string_view cell);

/// Opens the event's window from its cell of the events hub, dragging the list up to a cell below its first rows.
void OpenFromHub(Journey& game, std::string_view cell, std::string_view window);

/// The ledger agrees with the game after the feature, which is then counted as met.
void Met(Diary& diary, std::string_view feature);

/// The first control of the window whose name begins so and that takes a touch.
std::string FirstReachable(Journey& game, std::string_view window, std::string_view prefix);

/// Opens a pack's window from the play page's button and, for a window of tabs, its tab, and starts its purchase at
/// the store's sheet: the window.
std::string StartPurchase(Journey& game, std::string_view button, std::string_view buyButton, std::string_view tab);

/// A pack of the play page, bought through the store's sheet, and what it brings taken.
void BuyPack(Journey& game, Diary& diary, std::string_view button, std::string_view feature,
             std::string_view buyButton = "Btn_Buy", std::string_view tab = {});

/// A purchase at the store's sheet delivered: its goods pop-up and any new plane taken, back on the play page, the
/// goods in the game beside what it had before, and the ledger agreeing.
void TakeDelivery(Journey& game, Diary& diary, std::string_view window, std::string_view feature,
                  const PlayerMirror& before);

}  // namespace first_week
