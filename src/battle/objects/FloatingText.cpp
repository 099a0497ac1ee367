/*
 * Shows the numbers and words that pop up over a body, each on a node that goes back to the pool
 * afterwards. The Show methods pick the text, kind, scales and pace; most hand their node to Play,
 * which pops it to its final scale, then lets it rise and fade. ShowBallScore runs a longer
 * sequence of its own. Since nodes are used again, the colour or alpha that a fade changes has to
 * be restored before the node is stored.
 */
#include "battle/objects/FloatingText.h"

#include "battle/objects/PooledEffect.h"
#include "engine/animation/tween/Tween.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Graphic.h"
#include "game/flow/effects/BattleTexts.h"
#include "game/flow/effects/ShowCanvas.h"

namespace {

constexpr float HurtTextScale = 0.3f;
constexpr float FinalHurtTextScale = 0.6f;
constexpr float CriHurtTextScale = 1.1f;
constexpr float CriFinalHurtTextScale = 1.2f;
constexpr float kPlaneHurtScale = 3.3f;
constexpr float kFinalPlaneHurtScale = 1.3f;
constexpr float kWordScale = 2.5f;
constexpr float kFinalWordScale = 0.8f;
/// In pixels of the canvas.
constexpr float kNumberLift = 15.f;
constexpr float kHintLift = 60.f;

/// How a text leaves once it has popped up.
struct Pace {
    float popSeconds;
    float fadeSeconds;
    /// In world units.
    float rise;
};
// A drifting text lasts 0.95 seconds in all; a lingering one stays in place for 1.85.
constexpr Pace kDrifting{0.15f, 0.8f, 0.05f};
constexpr Pace kLingering{0.35f, 1.5f, 0.f};

using Kind = BeAttackEffectType;

Handle<Node> Take(Node& body, const std::string& text, Kind kind) {
    return Manager<BattleTexts>().GetBattleEffectTextObjectAndAddToEffectCanvas(body, text, kind);
}

void Play(Handle<Node> node, float lift, float fromScale, float toScale, const Pace& pace) {
    if (!node) return;
    // Added to the position that the node already has, so it must have been placed over the body
    // before.
    node->SetLocalPosition(node->LocalPosition() + kUp * lift);
    node->SetLocalScale(Vec3(fromScale));

    const Tween show = Tween(node).Append(Tween(node).Scale(node, toScale, pace.popSeconds));
    if (pace.rise > 0.f) {
        show.Append(Tween(node).Move(node, Axis::eY, pace.rise, pace.fadeSeconds).Relative().SetEase(Ease::eOutSine));
    }
    if (const Handle<Graphic> label = node->GetComponentInChildren<Graphic>()) {
        // Inserted where the pop ends, so the fade runs beside the rise and not after it: from
        // 0.15 to 0.95 seconds for kDrifting.
        show.Insert(pace.popSeconds, Tween(node).Fade(label, 0.f, pace.fadeSeconds));
        // The colour is captured here, before the fade has begun; without it the node's next text
        // would start out invisible.
        show.OnComplete([label, color = label->GetColor()] { label->SetColor(color); });
    }
    show.OnComplete([node] { PooledEffect::Store(node); });
}

}  // namespace

void FloatingText::ShowHurt(Node& body, int damage) {
    Play(Take(body, ToText(damage), Kind::eEnemyBeAttack), kNumberLift, HurtTextScale, FinalHurtTextScale, kDrifting);
}

void FloatingText::ShowPlaneHurt(Node& body, int damage) {
    // Shrinks into place from 3.3 to 1.3, where an enemy's number grows from 0.3 to 0.6.
    Play(Take(body, ToText(damage), Kind::eEnemyCritBeAttack), 0.f, kPlaneHurtScale, kFinalPlaneHurtScale, kDrifting);
}

void FloatingText::ShowCritical(Node& body, int damage) {
    Play(Take(body, ToText(damage), Kind::eEnemyCritBeAttack), kNumberLift, CriHurtTextScale, CriFinalHurtTextScale,
         kLingering);
}

void FloatingText::ShowDodge(Node& body, const std::string& text) {
    Play(Take(body, text, Kind::eMiss), 0.f, kWordScale, kFinalWordScale, kDrifting);
}

void FloatingText::ShowOneHitKill(Node& body, const std::string& text) {
    Play(Take(body, text, Kind::eWeak), 0.f, kWordScale, kFinalWordScale, kLingering);
}

void FloatingText::ShowHint(const Node& body, Handle<Node> prototype) {
    Play(show_canvas::Take(prototype, body), kHintLift, 0.f, 1.f, kDrifting);
}

void FloatingText::ShowBallScore(Node& body, int score) {
    constexpr float kPopSeconds = 0.15f;
    constexpr float kHoldSeconds = 0.5f;
    constexpr Pace kFading{kPopSeconds, 1.2f, 0.05f};
    constexpr Pace kRising{kPopSeconds, 0.8f, 0.65f};
    constexpr float kFadingScale = 0.9f;

    const Handle<Node> node = Take(body, Format("+{0}", score), Kind::eHitBallScore);
    if (!node) return;
    // Moves the score down by the distance that hit numbers are lifted, which keeps the two apart.
    node->SetLocalPosition(node->LocalPosition() - kUp * kNumberLift);
    node->SetLocalScale(Vec3(HurtTextScale));

    const Handle<CanvasGroup> group = node->GetComponent<CanvasGroup>();
    // Without a CanvasGroup the score does not fade, so it climbs 0.65 and not 0.05 before it
    // goes.
    const Pace& pace = group ? kFading : kRising;
    // Pop and hold make 0.65 seconds; a fading score is then gone at 1.85.
    const float leavesAt = pace.popSeconds + kHoldSeconds;
    const Tween show =
        Tween(node)
            .Append(Tween(node).Scale(node, group ? kFadingScale : FinalHurtTextScale, pace.popSeconds))
            .Insert(leavesAt,
                    Tween(node).Move(node, Axis::eY, pace.rise, pace.fadeSeconds).Relative().SetEase(Ease::eOutSine));
    if (group) show.Insert(leavesAt, Tween(node).Fade(group, 0.f, pace.fadeSeconds));
    show.OnComplete([node, group] {
        if (group) group->SetAlpha(1.f);
        PooledEffect::Store(node);
    });
}
