#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip/AnimationClip.h"

namespace engine {

/// A test of one of an animator's parameters.
struct AnimatorCondition {
    enum class Test { eNotEqual, eEqual, eGreater, eLess };

    /// "open", "!open", or a comparison with a number by ==, !=, > or <. Throws FormatError.
    static AnimatorCondition Parse(std::string_view text);
    bool Holds(float parameterValue) const;

    std::string parameter;
    Test test = Test::eNotEqual;
    float value = 0.f;
};

struct AnimatorTransition {
    std::string to;
    /// All of them must hold.
    std::vector<AnimatorCondition> when;
    /// The normalised time that the state must have reached. With no conditions it is 1 unless it is written.
    std::optional<float> after;
    /// Seconds.
    float fade = 0.f;
};

struct AnimatorState {
    /// A second for a state with nothing to play.
    float Length() const;
    bool Loops() const { return clip && clip->loop; }

    std::string name;
    std::shared_ptr<AnimationClip> clip;
    float speed = 1.f;
    /// The first that applies is taken.
    std::vector<AnimatorTransition> transitions;
};

/// A state machine whose clips are laid over those of the layers before it. It starts in its first state.
struct AnimatorLayer {
    /// Null for an unknown name.
    const AnimatorState* Find(std::string_view stateName) const;

    float weight = 1.f;
    std::vector<AnimatorState> states;
};

/// What an Animator plays.
class AnimatorController final : public Asset {
public:
    /// Checks the transitions, and names each nameless clip after its state.
    void OnLoaded() override;
    /// Each clip once.
    std::vector<std::shared_ptr<AnimationClip>> Clips() const;

    std::vector<AnimatorLayer> layers;
};

}  // namespace engine
