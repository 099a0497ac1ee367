/*
 * Puts short texts over the battle: hit numbers, item names and healing. Each is a pooled node
 * taken onto the effect canvas above a given node. The general call only prepares the text and
 * leaves its animation and return to the caller, whereas the healing number runs its own tween and
 * stores itself at the end. Since nodes are reused, whatever a former use changed has to be set
 * again on taking.
 */
#include "game/flow/effects/BattleTexts.h"

#include "battle/objects/PooledEffect.h"
#include "battle/objects/SceneTextControl.h"
#include "engine/animation/tween/Tween.h"
#include "game/flow/PlaneOrders.h"
#include "game/flow/effects/ShowCanvas.h"

namespace {

/// By BeAttackEffectType.
constexpr std::array kPrototypes{-1, 74, 75, 86, 76, 91, 77, 113};
// In pixels.
constexpr float kLift = 60.f;
constexpr float kScatter = 15.f;

constexpr std::string_view kHealParticle = "HpRecoverParticle";

void ShowHealedNumber(const Node& healed, int hp, float slowness) {
    if (hp < 1) return;
    const Handle<Node> node = show_canvas::Take(PooledEffect::Prototype("HpRecoverNum"), healed);
    if (!node) return;
    const Handle<SceneTextControl> number = node->GetComponent<SceneTextControl>();
    const Handle<Graphic> label = number->GetTextCom();
    number->SetText(hp);
    label->SetAlpha(0.f);
    node->SetLocalScale(Vec3(0.5f));

    Tween(node)
        .Append(Tween(node).Move(node, Axis::eY, 0.05f, 0.6f * slowness).Relative().SetEase(Ease::eOutSine))
        .Insert(0.f, Tween(node).Fade(label, 1.f, 0.2f * slowness))
        .Insert(0.f, Tween(node).Scale(node, 1.f, 0.3f * slowness).SetEase(Ease::eOutSine))
        .Insert(0.4f, Tween(node).Fade(label, 0.f, 0.3f * slowness))
        .OnComplete([node] { PooledEffect::Store(node); });
}

}  // namespace

Handle<Node> BattleTexts::GetBattleEffectTextObjectAndAddToEffectCanvas(const Node& over, const std::string& text,
                                                                        BeAttackEffectType type, bool isFirstReward) {
    // The enum value is the index into the table, so a new type needs its entry at the same place;
    // `at` throws for a value beyond the end.
    const Handle<Node> node = show_canvas::Take(PooledEffect::Prototype(kPrototypes.at(static_cast<int>(type))), over);
    if (!node) return {};
    // Up by 45 to 75 pixels and sideways by up to 15, so that texts over the same node seldom
    // cover each other exactly.
    const Vec3 offset{Random::Range(-kScatter, kScatter), kLift + Random::Range(-kScatter, kScatter), 0.f};
    node->SetLocalPosition(node->LocalPosition() + offset);
    node->SetLocalScale(Vec3(0.f));

    // Prototypes come in two kinds: with a SceneTextControl that knows its label, or with the Text
    // on the node itself. The colour, and with it the alpha, is reset for the first kind alone, so
    // users of the second must restore what they fade.
    const Handle<SceneTextControl> control = node->GetComponent<SceneTextControl>();
    const Handle<Text> label = control ? control->GetTextCom() : node->GetComponent<Text>();
    if (control) label->SetColor(kWhite);
    if (label && !text.empty()) label->SetText(text);
    return node;
}

void BattleTexts::WarmGlyphs() const {
    // All on one page: the fight's numbers show by the dozen, each kind beside the others, and a number whose digits
    // lay on two pages would draw in two batches, breaking those of every number around it.
    std::vector<Handle<Node>> prototypes;
    for (const int index : kPrototypes) {
        // The -1 marks a type without a prototype and is skipped before the lookup.
        if (const Handle<Node> prototype = index < 0 ? nullptr : PooledEffect::Prototype(index)) {
            prototypes.push_back(prototype);
        }
    }
    engine::WarmGlyphsTogether(prototypes, "0123456789+-");
}

// Without a plane nothing is shown. With an hp below 1 the particle still appears, but not the
// number.
void BattleTexts::ShowHpRecoverEffect(int hp, float slowness) {
    const Handle<Node> plane = plane::GetNode();
    if (!plane) return;
    PooledEffect::Attach(PooledEffect::Prototype(kHealParticle), *plane, PooledEffect::kInFront);
    ShowHealedNumber(*plane, hp, slowness);
}

void BattleTexts::ShowHpRecoverEffect(const Node& healed, int hp, float slowness) {
    PooledEffect::Place(PooledEffect::Prototype(kHealParticle), healed.Position() + PooledEffect::kInFront);
    ShowHealedNumber(healed, hp, slowness);
}
