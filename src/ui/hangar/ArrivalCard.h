#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// What the announcements of a new plane and a new pilot share: the newcomer's hit points and attack, and a box for the
/// skill that it brings, which a newcomer without one leaves out.
namespace arrival_card {

void ShowStats(Text* hp, Text* attack, int hpValue, int attackValue);

/// Hides the window's parts of those names, for a card opened with nobody to announce.
void HideParts(Node& window, std::initializer_list<std::string_view> names);

/// Hides the skill box and ends the window's frame ("Panel") where the box began, so that no empty room is left
/// under what the card says.
void DropSkillBox(Node& window, Node& box);

}  // namespace arrival_card
