/*
 * Draws a button's state by three means: UI_Gray on its pictures, the tint of its texts and, for
 * steppers, a CanvasGroup's alpha. ShowCanAct is the base of the stepper, locked and paying looks;
 * the paying looks call it first and then give the price its own colour and tint. LooksAbleToAct
 * reads the state back from UI_Gray, so no flag is kept beside the button. EvenSizes stands apart
 * from this and gives a set of labels one font size.
 */
#include "ui/widgets/kit/ButtonLook.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/base/Format.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/ui/display/UI_Gray.h"
#include "game/session/Counts.h"

namespace button_look {

namespace {

/// Words on a greyed face: the quiet colour's strength, and a little see-through.
constexpr Color kQuietWords{0.62f, 0.66f, 0.78f, 0.85f};
constexpr Color kAffordable = Color::FromBytes(0x0B, 0x10, 0x26);
constexpr Color kTooDear = Color::FromBytes(0xC8, 0x1E, 0x3C);
constexpr Color kGold = Color::FromBytes(0xFF, 0xC5, 0x3D);
constexpr Color kDanger = Color::FromBytes(0xFF, 0x4D, 0x6D);

}  // namespace

void ShowCanAct(Node& button, bool canAct) {
    // Inactive children are included, so that a part shown later already has the right look.
    for (const Handle<Image>& image : button.GetComponentsInChildren<Image>(Search::eIncludeInactive))
        image->GetNode().GetOrAddComponent<UI_Gray>()->SetGray(!canAct);
    for (const Handle<Text>& text : button.GetComponentsInChildren<Text>(Search::eIncludeInactive))
        text->SetTint(canAct ? kWhite : kQuietWords);
}

void ShowCanStep(Node& button, bool canStep) {
    ShowCanAct(button, canStep);
    // The strength of a disabled button's tint, on everything the stepper draws.
    constexpr float kUnavailable = 0.45f;
    button.GetOrAddComponent<CanvasGroup>()->SetAlpha(canStep ? 1.f : kUnavailable);
}

bool LooksAbleToAct(const Node& button) {
    // One grey picture is enough for a no. A button without pictures, or whose pictures have no
    // UI_Gray yet, counts as able to act.
    for (const Handle<Image>& image : button.GetComponentsInChildren<Image>(Search::eIncludeInactive)) {
        if (const auto gray = image->GetNode().GetComponent<UI_Gray>(); gray && gray->IsGray()) return false;
    }
    return true;
}

void ShowLocked(Node& button, Node* padlock, bool locked) {
    if (padlock) padlock->SetActive(locked);
    ShowCanAct(button, !locked);
}

void ShowPrice(Text& text, int64_t price, bool affordable) {
    text.SetText(Counts::CountText(price));
    text.SetColor(affordable ? kAffordable : kTooDear);
}

void ShowPriceBeside(Text& text, int64_t price, bool affordable) {
    text.SetText(Counts::CountText(price));
    text.SetColor(affordable ? kGold : kDanger);
}

void ShowPaying(Node& button, Text& price, int64_t cost, int64_t held) {
    // Holding exactly the cost is enough: 50 held pays 50.
    const bool affordable = held >= cost;
    ShowCanAct(button, affordable);
    ShowPrice(price, cost, affordable);
    // The price keeps its full strength on the greyed face, or over it: it is what says why the button cannot act.
    price.SetTint(kWhite);
}

void ShowPayingBeside(Node& button, Text& price, int64_t cost, int64_t held) {
    const bool affordable = held >= cost;
    ShowCanAct(button, affordable);
    ShowPriceBeside(price, cost, affordable);
    // Must follow ShowCanAct, which quiets the texts under the button, the price too if it is one
    // of them.
    price.SetTint(kWhite);
}

void EvenLabels(std::initializer_list<Node*> buttons) {
    std::vector<Handle<Text>> labels;
    for (Node* button : buttons) {
        const Handle<Node> label = button ? button->FindDescendant("Label") : Handle<Node>();
        // A null button, or one without a "Label" that holds a Text, is left out and does not hold
        // the others back.
        if (const Handle<Text> text = label ? label->GetComponent<Text>() : Handle<Text>()) labels.push_back(text);
    }
    EvenSizes(labels);
}

void EvenSizes(const std::vector<Handle<Text>>& labels) {
    std::optional<float> size;
    for (const Handle<Text>& text : labels) {
        if (!text) continue;
        // Rounded down, so that the common size still fits: labels that fit at 30, 23.7 and 28 are
        // all drawn at 23.
        const float fits = std::floor(text->BestFitSizeOf(text->GetText()));
        size = size ? std::min(*size, fits) : fits;
    }
    if (!size) return;
    for (const Handle<Text>& text : labels)
        if (text) text->SetFontSize(*size);
}

}  // namespace button_look
