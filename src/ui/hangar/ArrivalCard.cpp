/*
 * Adjusts a card window that is already laid out: fills in its figures, hides parts and shortens
 * the frame around the skill box. Parts that are not found are skipped.
 */
#include "ui/hangar/ArrivalCard.h"

#include <string>

#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/layout/Layouts.h"
#include "engine/ui/text/Text.h"
#include "game/session/Counts.h"

namespace arrival_card {

void ShowStats(Text* hp, Text* attack, int hpValue, int attackValue) {
    if (hp) hp->SetText(Counts::CountText(hpValue));
    if (attack) attack->SetText(Counts::CountText(attackValue));
}

void HideParts(Node& window, std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names)
        if (const Handle<Node> node = window.FindDescendant(name)) node->SetActive(false);
}

void DropSkillBox(Node& window, Node& box) {
    // A box already hidden has given up its height, so a second call must not take it off the
    // frame again.
    if (!box.IsActiveSelf()) return;
    box.SetActive(false);
    const Handle<Node> frame = window.FindDescendant("Panel");
    const auto frameRect = frame ? frame->GetComponent<UiRect>() : Handle<UiRect>();
    const auto boxRect = box.GetComponent<UiRect>();
    if (frameRect && boxRect) frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() - boxRect->Height());
}

void FitSkillBox(Node& window, Node& box, const Node& text) {
    const Handle<Node> frame = window.FindDescendant("Panel");
    const auto frameRect = frame ? frame->GetComponent<UiRect>() : Handle<UiRect>();
    const auto boxRect = box.GetComponent<UiRect>();
    const auto textRect = text.GetComponent<UiRect>();
    if (!frameRect || !boxRect || !textRect) return;
    // Measures the text as it stands, so the skill's words must be set first. With a text rect of
    // 120 and a preferred height of 80, box and frame each lose 40.
    const float spare = textRect->Height() - Layouts::Measure(text, UiAxis::eAxisY).preferred;
    if (spare <= 0.f) return;
    boxRect->SetSize(UiAxis::eAxisY, boxRect->Height() - spare);
    frameRect->SetSize(UiAxis::eAxisY, frameRect->Height() - spare);
}

}  // namespace arrival_card
