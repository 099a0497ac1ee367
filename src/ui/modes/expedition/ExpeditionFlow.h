#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "framework/Prelude.h"

class ExpeditionEventData;
struct ExpeditionModeData;
enum class ExpeditionEventType;

/// What the expedition's windows share: the way in from the activity lists, the rows of a cell's event and a
/// difficulty, the cell pictures, the stamina of a cell, and the hand-off to the battle.
namespace expedition {

inline constexpr int kActivity = 8;
/// The glow of a cell that can be entered, which plays "show", then "stand", or "obtain" on an event's picture.
inline constexpr std::string_view kCellGlow = "Modes/Expedition/SkeletonView_level_base_Expedition";

/// The difficulty window when no difficulty is chosen, else the map; both count down to `endTime`, in ms.
void Open(uint64_t endTime);

std::shared_ptr<ExpeditionEventData> EventRow(ExpeditionEventType type);
/// The box's skin of a difficulty: "pt", "zise" or "js".
std::string BoxSkin(int difficulty);
bool IsBattle(ExpeditionEventType type);

/// A cell's picture under `parent`, named by its role, from one of the table's sprite addresses, loaded in the
/// background. A picture holds the bubble "Bg_Bubble/Icon_Now2" of a cell that can be entered, except the picture of
/// a passed cell (`passed`), whose sprite is its only mark. Nothing is made for an empty address; `done` gets the
/// picture, or null when it could not be loaded.
void LoadPicture(const Component& owner, Node& parent, std::string name, const std::string& address, bool passed,
                 std::function<void(Handle<Node>)> done);
/// The glow effect, named by its role; `done` gets it, or null.
void LoadGlow(const Component& owner, Node& parent, std::string name, std::function<void(Handle<Node>)> done);

/// The server's share of a cell's stamina, for a cell whose event has no enter request of its own (all but the
/// battles). The stamina is taken on the device before, and given back when the server refuses.
void ChargeEvent(ExpeditionEventType type, int stamina, std::function<void(bool)> done);

/// A battle of the map is on its way: from its enter request until that is refused or the next map window opens.
/// Leaving the map meanwhile would make the campaign's stage current under the expedition's battle, so the map stays.
bool IsBattleOnItsWay();
void SetBattleOnItsWay(bool onItsWay);

/// The hand-off of an expedition battle: a frame, then with the back key paused 0.2 s, the state switch and the
/// curtain. It runs on the manager, so that it outlives the window that began it.
void WaitToBattle();
/// The same after a wrong answer: 1 s, and the back key left alone.
void WaitToBattleAfterQuestion();

}  // namespace expedition
