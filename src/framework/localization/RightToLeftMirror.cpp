#include "framework/localization/RightToLeftMirror.h"

#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/controls/Slider.h"
#include "engine/ui/layout/LayoutGroup.h"
#include "engine/ui/text/Text.h"
#include "framework/localization/KeepLeftToRight.h"
#include "framework/localization/LocalizedLabel.h"
#include "framework/localization/Localizer.h"
#include "framework/localization/PointsAlongTheRow.h"

namespace {

void MirrorPlace(Node& node) {
    UiRect* rect = node.FindComponent<UiRect>();
    // A group places its children itself, and mirrors them when it is mirrored.
    if (!rect || LayoutGroup::Places(node)) return;
    const Anchors anchors = rect->GetAnchors();
    const Vec2 position = rect->AnchoredPosition();
    const Vec2 pivot = rect->Pivot();
    rect->SetAnchors({{1.f - anchors.max.x, anchors.min.y}, {1.f - anchors.min.x, anchors.max.y}});
    rect->SetPivot({1.f - pivot.x, pivot.y});
    rect->SetAnchoredPosition({-position.x, position.y});
}

/// A bar fills from the side where its row starts.
void MirrorSlider(Node& node) {
    Slider* slider = node.FindComponent<Slider>();
    if (!slider) return;
    if (slider->Direction() == SliderDirection::eLeftToRight) {
        slider->SetDirection(SliderDirection::eRightToLeft);
    } else if (slider->Direction() == SliderDirection::eRightToLeft) {
        slider->SetDirection(SliderDirection::eLeftToRight);
    }
}

/// What points along the row points the other way: the picture is flipped, and a turn goes the other way round.
void MirrorPointer(Node& node) {
    const PointsAlongTheRow* pointer = node.FindComponent<PointsAlongTheRow>();
    if (!pointer) return;
    // A label is drawn upright whatever its scale: it shows the mark that points the other way.
    if (LocalizedLabel* label = node.FindComponent<LocalizedLabel>(); label && !pointer->TurnedKey().name.empty()) {
        // A mark alone is no paragraph to wrap, and the wrap would take it as Arabic, which turns it back.
        label->Wrap(false);
        label->LocalizerTextID(pointer->TurnedKey().name);
        return;
    }
    const Vec3 scale = node.LocalScale();
    const Vec3 euler = node.LocalEuler();
    // The picture turns about its own middle, where the mirror has put its box: about a pivot at one side, the turn
    // would carry it a width along.
    if (UiRect* rect = node.FindComponent<UiRect>()) {
        const Vec2 pivot = rect->Pivot();
        const float toMiddle = (0.5f - pivot.x) * rect->Width() * scale.x;
        const float turned = glm::radians(-euler.z);
        rect->SetPivot({0.5f, pivot.y});
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(std::cos(turned), std::sin(turned)) * toMiddle);
    }
    node.SetLocalScale({-scale.x, scale.y, scale.z});
    node.SetLocalEuler({euler.x, euler.y, -euler.z});
}

void MirrorText(Node& node) {
    engine::Text* text = node.FindComponent<engine::Text>();
    if (!text) return;
    // A label that is aligned to the right for this language already reads from the right edge.
    if (const LocalizedLabel* label = node.FindComponent<LocalizedLabel>(); label && label->AR_force_align_right())
        return;
    if (text->Align() == TextAlign::eLeft) {
        text->SetAlign(TextAlign::eRight);
    } else if (text->Align() == TextAlign::eRight) {
        // It stands against the edge that it stood against in the other direction, whatever it reads.
        text->SetAlign(TextAlign::eLeft);
        text->SetRightToLeftAlignsRight(false);
    }
}

bool KeptLeftToRight(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (at->FindComponent<KeepLeftToRight>()) return true;
    }
    return false;
}

}  // namespace

void RightToLeftMirror::Mirror(Node& node) {
    if (LayoutGroup* group = node.FindComponent<LayoutGroup>()) group->SetMirrored(!group->IsMirrored());
    for (Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        MirrorPlace(*child);
        MirrorPointer(*child);
        if (child->FindComponent<KeepLeftToRight>()) continue;
        MirrorText(*child);
        MirrorSlider(*child);
        // A mirror below this one turns what lies below it itself; turned twice, it would read from the left again.
        if (!child->FindComponent<RightToLeftMirror>()) Mirror(*child);
    }
}

bool RightToLeftMirror::ReadsFromRight(const Node& node) {
    return Localizer::IsRightToLeft() && !KeptLeftToRight(node);
}

bool RightToLeftMirror::TurnedAt(const Node& node) {
    for (const Node* at = &node; at; at = at->Parent().Get()) {
        if (const RightToLeftMirror* mirror = at->FindComponent<RightToLeftMirror>()) return mirror->IsTurned();
        if (at->FindComponent<KeepLeftToRight>()) return false;
    }
    return false;
}

void RightToLeftMirror::GiveTo(Node& top) {
    const bool isOnTheScreen = top.FindComponent<UiRect>() || top.FindComponent<Canvas>();
    if (!isOnTheScreen || top.FindComponent<RightToLeftMirror>() || top.FindComponent<KeepLeftToRight>()) return;
    top.AddComponent<RightToLeftMirror>();
}

void RightToLeftMirror::OnCreate() {
    // A cell made below a picture that keeps left to right keeps so too.
    if (mTurned_ || !ReadsFromRight(GetNode())) return;
    Mirror(GetNode());
    mTurned_ = true;
}

namespace {
// Every window and page reads from the right in such a language, not only those whose file asks for it.
const bool kEveryPrefabMirrors = (Assets::FinishPrefabsWith(&RightToLeftMirror::GiveTo), true);
}  // namespace

REGISTER_CLASS(RightToLeftMirror, Component, mTurned_);
