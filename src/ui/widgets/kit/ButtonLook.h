#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "framework/Prelude.h"

namespace engine {
class Text;
}

/// How a button shows that it cannot act now (nothing to use, a price not held, nothing picked): its pictures grey and
/// its words quiet. It still answers a tap, so that the window can say why nothing happened or offer what is lacking.
namespace button_look {

void ShowCanAct(Node& button, bool canAct);
/// A stepper's look: greyed as ShowCanAct greys, and faded as a disabled button is, since a light face (the "+" of a
/// count) greys to a bright grey that still reads as active. Its tap still answers.
void ShowCanStep(Node& button, bool canStep);
/// Whether ShowCanAct last drew it as able to act.
bool LooksAbleToAct(const Node& button);
/// A button whose feature is not open yet: its padlock shows and its face greys. Its tap still says when it opens.
void ShowLocked(Node& button, Node* padlock, bool locked);
/// The price on a light button's face, in the danger colour while the player cannot pay it.
void ShowPrice(engine::Text& text, int64_t price, bool affordable);
/// A price that stands over a panel beside its button (the gems of a hurry, a throw, a chest): gold while the player
/// can pay it, in the danger colour while not.
void ShowPriceBeside(engine::Text& text, int64_t price, bool affordable);
/// A button that pays the price written on its face: while the player holds less, the price is in the danger colour
/// and the face greyed, as a button that cannot act, though its tap still says what is lacking.
void ShowPaying(Node& button, engine::Text& price, int64_t cost, int64_t held);
/// The same for a price that stands beside its button.
void ShowPayingBeside(Node& button, engine::Text& price, int64_t cost, int64_t held);
/// A row of buttons speaks in one size: each button's label ("Label") takes the size at which the longest of them
/// fits its own face, so that a long word is not drawn at half its neighbours' size.
void EvenLabels(std::initializer_list<Node*> buttons);
/// The same for any labels that stand side by side, as the names of a row of tiles.
void EvenSizes(const std::vector<Handle<engine::Text>>& labels);

}  // namespace button_look
