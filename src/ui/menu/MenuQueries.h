#pragma once

#include <string_view>

#include "data/equipment/EquipmentTypes.h"
#include "framework/windows/UI_WindowBase.h"

/// What the menu's windows ask again and again.
namespace menu {

bool IsTutoring();
/// The open windows but those of "TopMost"; the menu counts itself.
int WindowCount();
/// The same, leaving out the loading curtain.
int WindowCountButCurtain();
/// The frontier: the highest normal stage reached, from 0.
int Frontier();
int Gold();
/// Opens a window on "PopUp", above the others; empty for one that is not built.
Handle<UI_WindowBase> OpenPopUp(std::string_view name);
/// The number of items of that kind in storage.
int HeldCount(int itemType);
/// The kind of piece that fits an equipment slot, by its position.
GoodType SlotGood(int slot);

}  // namespace menu
