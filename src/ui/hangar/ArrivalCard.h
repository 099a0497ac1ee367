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

/// Ends the skill box, and the window's frame with it, a margin under the last line of the skill's text, so that a
/// short skill leaves no empty band in its box; a text that needs the whole box keeps it.
void FitSkillBox(Node& window, Node& box, const Node& text);

}  // namespace arrival_card
