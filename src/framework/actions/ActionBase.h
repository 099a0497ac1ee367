#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

/// One step of a scripted effect, authored as data. It holds only settings: running it on a node builds a tween,
/// which needs the action no longer.
class ActionBase {
public:
    enum class ActionEaseType { eDefault = 0, eAnimationCurve = 1 };

    virtual ~ActionBase() = default;

    static std::string_view GetActionTypeName() { return "GameActionBase"; }

    /// Plays the action by itself. Only a sequence uses `LastAppendTween`.
    virtual Tween Run(Handle<Node> obj, Tween LastAppendTween = {}) const { return GetAndLinkTween(obj, {}); }
    /// Builds the action for the node and places it in `parent`, which may be empty. Not every kind returns a tween.
    virtual Tween GetAndLinkTween(Handle<Node> obj, const Tween& parent) const { return {}; }
    /// Whether the node has what the action needs.
    virtual bool IsApplyToCreate(Handle<Node> obj) const { return true; }
    /// Appends a line that names the kind: green if it can work on the node, or else red.
    void GetDebugInfo(std::string& text, Handle<Node> obj) const;
    std::shared_ptr<ActionBase> Clone() const;

    bool ShowDefaultEaseType() const { return showEaseType_ && actionEaseType_ == ActionEaseType::eDefault; }
    bool ShowAnimationCurveEaseType() const {
        return showEaseType_ && actionEaseType_ == ActionEaseType::eAnimationCurve;
    }

    /// Starts at `parallelTime_`, and not after everything before it.
    bool isParallel_ = false;
    float parallelTime_ = 0.f;
    ActionEaseType actionEaseType_ = ActionEaseType::eDefault;
    Ease easeType_ = Ease::eUnset;
    std::optional<Curve> easeAnimationCurve_;
    float delayTime_ = 0.f;

    /// Which of the settings above the kind honours, for tools that show an action.
    bool showParallelProperty_ = true;
    bool showEaseType_ = true;
    bool showDelayTime_ = true;
    std::string splitStr_;

protected:
    enum Honours { eNothing = 0, eParallel = 1, eEase = 2, eDelay = 4, eEverything = eParallel | eEase | eDelay };

    void SetHonoured(int settings);
    /// Gives the tween this action's delay and its place in the parent.
    Tween Place(const Tween& tween, const Tween& parent) const;
    /// For the kinds that do something in an instant; they have no tween to return.
    Tween PlaceCall(const Tween& parent, Tween::Callback callback) const;

private:
    virtual std::string_view MenuText() const { return GetActionTypeName(); }
};

/// The base of the kind of action `Kind`, which has its own GetActionTypeName.
template <class Kind, class Base = ActionBase>
class ActionKind : public Base {
public:
    static std::shared_ptr<Kind> Create() { return std::make_shared<Kind>(); }

private:
    std::string_view MenuText() const override { return Kind::GetActionTypeName(); }
};
