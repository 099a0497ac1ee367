/*
 * Defines what a clip can animate as a constant table, in which each entry joins a name and a form
 * to functions that read and write a node. Numbers, colours and flags travel in one Vec4 and
 * sprites in a pointer beside it, so callers handle all properties alike. Parsing picks the
 * reading of the text by form. Find hands out pointers into the table, which stay valid and can be
 * compared to tell properties apart.
 */
#include "engine/animation/clip/ClipProperty.h"

#include <algorithm>

#include "engine/core/data/FieldTypes.h"
#include "engine/render/assets/Sprite.h"
#include "engine/render/renderers/SpriteRenderer.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/graphics/Image.h"

namespace engine {
namespace {

using Form = ClipProperty::Form;

// A single number goes into x, where the setters for one axis, alpha, fill and active look for it.
ClipValue Of(float value) {
    return {Vec4(value, 0, 0, 0)};
}
ClipValue Of(Vec2 value) {
    return {Vec4(value, 0, 0)};
}
ClipValue Of(Vec3 value) {
    return {Vec4(value, 0)};
}
ClipValue Of(Color value) {
    return {Vec4(value.r, value.g, value.b, value.a)};
}

/// Around zero, so that a blend with authored angles does not go the long way round.
Vec3 SignedEuler(const Node& node) {
    // An angle of 350 is read as -10, so halfway to 10 is 0 and not 180.
    const Vec3 euler = node.LocalEuler();
    return {DeltaAngle(0.f, euler.x), DeltaAngle(0.f, euler.y), DeltaAngle(0.f, euler.z)};
}

// Get and Set are called through std::invoke, so a free function such as SignedEuler serves as
// well as a member of Node. The fourth number is dropped on writing.
template <auto Get, auto Set>
constexpr ClipProperty Whole(std::string_view name, Form form = Form::eNumbers, bool additive = false) {
    return {name, form, [](Node& node) { return Of(std::invoke(Get, node)); },
            [](Node& node, const ClipValue& value) { std::invoke(Set, node, Vec3(value.numbers)); }, additive};
}

template <auto Get, auto Set, int kAxis>
constexpr ClipProperty OneAxis(std::string_view name) {
    return {name, Form::eNumbers, [](Node& node) { return Of(std::invoke(Get, node)[kAxis]); },
            [](Node& node, const ClipValue& value) {
                // Reads the node afresh on each write, so the other two axes keep what was last
                // written to them. That lets `x` and `y` be animated by separate channels in one
                // frame.
                Vec3 whole = std::invoke(Get, node);
                whole[kAxis] = value.numbers.x;
                std::invoke(Set, node, whole);
            }};
}

template <auto Get, void (UiRect::*Set)(Vec2)>
constexpr ClipProperty OfRect(std::string_view name) {
    return {name, Form::eNumbers,
            [](Node& node) {
                // The component is looked up on every call. Without one, reading gives zeros and
                // writing is skipped.
                const auto* rect = node.FindComponent<UiRect>();
                return rect ? Of((rect->*Get)()) : ClipValue{};
            },
            [](Node& node, const ClipValue& value) {
                if (auto* rect = node.FindComponent<UiRect>()) (rect->*Set)(Vec2(value.numbers));
            }};
}

ClipValue GetColor(Node& node) {
    // A SpriteRenderer is asked before a Graphic, though SetColor writes to both if a node has
    // both. With neither, the colour is white, which also makes the alpha read below 1.
    if (const auto* sprite = node.FindComponent<SpriteRenderer>()) return Of(sprite->color);
    const auto* graphic = node.FindComponent<Graphic>();
    return Of(graphic ? graphic->GetColor() : kWhite);
}

void SetColor(Node& node, const ClipValue& value) {
    const Color color{value.numbers.r, value.numbers.g, value.numbers.b, value.numbers.a};
    if (auto* sprite = node.FindComponent<SpriteRenderer>()) sprite->color = color;
    if (auto* graphic = node.FindComponent<Graphic>()) graphic->SetColor(color);
}

ClipValue GetAlpha(Node& node) {
    const auto* group = node.FindComponent<CanvasGroup>();
    return Of(group ? group->Alpha() : GetColor(node).numbers.a);
}

void SetAlpha(Node& node, const ClipValue& value) {
    // A CanvasGroup takes the alpha instead of the node's own picture, and receives the number as
    // it is.
    if (auto* group = node.FindComponent<CanvasGroup>()) return group->SetAlpha(value.numbers.x);
    // Without a group the present colour is read first, so that red, green and blue survive. The
    // alpha is clamped on this path: 1.4 becomes 1.
    ClipValue color = GetColor(node);
    color.numbers.a = Clamp01(value.numbers.x);
    SetColor(node, color);
}

ClipValue GetSprite(Node& node) {
    if (const auto* renderer = node.FindComponent<SpriteRenderer>()) return {.sprite = renderer->sprite};
    const auto* image = node.FindComponent<Image>();
    return {.sprite = image ? image->GetSprite() : nullptr};
}

void SetSprite(Node& node, const ClipValue& value) {
    // A null sprite is passed on like any other, which happens when a node that showed nothing
    // returns to rest.
    if (auto* renderer = node.FindComponent<SpriteRenderer>()) renderer->sprite = value.sprite;
    if (auto* image = node.FindComponent<Image>()) image->SetSprite(value.sprite);
}

ClipValue GetFill(Node& node) {
    const auto* image = node.FindComponent<Image>();
    return Of(image ? image->FillAmount() : 0.f);
}

void SetFill(Node& node, const ClipValue& value) {
    if (auto* image = node.FindComponent<Image>()) image->SetFillAmount(value.numbers.x);
}

// Several entries reach the same data, such as `position`, `offset` and `x`, or `color` and
// `alpha`, so the order in which they are written matters to the result. `position` and `offset`
// differ just in the last flag, which has the keys added to the value at rest.
constexpr ClipProperty kProperties[] = {
    Whole<&Node::LocalPosition, &Node::SetLocalPosition>("position"),
    Whole<&Node::LocalPosition, &Node::SetLocalPosition>("offset", Form::eNumbers, true),
    OneAxis<&Node::LocalPosition, &Node::SetLocalPosition, 0>("x"),
    OneAxis<&Node::LocalPosition, &Node::SetLocalPosition, 1>("y"),
    OneAxis<&Node::LocalPosition, &Node::SetLocalPosition, 2>("z"),
    Whole<&SignedEuler, &Node::SetLocalEuler>("rotation"),
    OneAxis<&SignedEuler, &Node::SetLocalEuler, 2>("angle"),
    Whole<&Node::LocalScale, &Node::SetLocalScale>("scale", Form::eScale),
    OfRect<&UiRect::AnchoredPosition, &UiRect::SetAnchoredPosition>("at"),
    OfRect<&UiRect::SizeDelta, &UiRect::SetSizeDelta>("size"),
    {"color", Form::eColor, GetColor, SetColor},
    {"alpha", Form::eNumbers, GetAlpha, SetAlpha},
    {"fill", Form::eNumbers, GetFill, SetFill},
    {"sprite", Form::eSprite, GetSprite, SetSprite},
    {"active", Form::eFlag, [](Node& node) { return Of(node.IsActiveSelf() ? 1.f : 0.f); },
     [](Node& node, const ClipValue& value) { node.SetActive(value.numbers.x != 0.f); }},
};

template <class T>
T Parsed(std::string_view text, T value) {
    ParseValue(text, value);
    return value;
}

}  // namespace

const ClipProperty* ClipProperty::Find(std::string_view name) {
    // Names must match exactly. The search gives a pointer to the entry itself and not to a copy.
    const auto found = std::ranges::find(kProperties, name, &ClipProperty::name);
    return found == std::end(kProperties) ? nullptr : found;
}

ClipValue ClipProperty::Parse(std::string_view text) const {
    if (form == Form::eNumbers) return Of(Parsed(text, Vec3(0.f)));
    // Differs from plain numbers just in the value that parsing starts from: ones instead of
    // zeros.
    if (form == Form::eScale) return Of(Parsed(text, Vec3(1.f)));
    if (form == Form::eColor) return Of(Color::Parse(text));
    if (form == Form::eFlag) return Of(Parsed(text, false) ? 1.f : 0.f);
    // The form left over is a sprite. It is loaded while the clip is being read, so a wrong name
    // fails there and not during play, and the key then keeps the sprite alive.
    const auto sprite = Assets::Load<Sprite>(text);
    if (!sprite) throw FormatError("there is no sprite \"" + std::string(text) + '"');
    return {.sprite = sprite};
}

}  // namespace engine
