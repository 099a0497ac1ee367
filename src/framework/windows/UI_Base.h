#pragma once

#include <string>
#include <vector>

#include "engine/animation/tween/Tween.h"
#include "framework/Prelude.h"

class ActionSequence;

/// An element of a window with an enter and an out animation. Each is a game action, named by its description.
class UI_Base : public Component {
public:
    enum class UIActionType { eEnter = 0, eOut = 1, eEnumCount = 2 };

    void RunEnterAction(bool recursionChildren = false) { RunAction(UIActionType::eEnter, recursionChildren); }
    void RunOutAction(bool recursionChildren = false) { RunAction(UIActionType::eOut, recursionChildren); }
    /// Finishes the element's running animation and plays this one from its first position. With `recursionChildren`
    /// every active element from here down plays its own, and nothing is finished first.
    void RunAction(UIActionType type, bool recursionChildren = false);
    /// Does nothing on a node without a rectangle.
    void ResetToInitPosition();

    // For authoring tools.

    bool IsShowSelectComponent() const { return generateMember_; }
    bool IsShowGenerateStandaloneComponent() const;
    /// The node's class, then those of its components.
    std::vector<std::string> GetAllComponentsName() const;
    static std::vector<std::string> GetActionsDescription();
    /// Both are true for a description that names no action.
    bool isEnterActionInvaild() const { return IsDangling(enterActionDescription_); }
    bool isOutActionVaild() const { return IsDangling(outActionDescription_); }

    Event<> OnDestroyCallBack;
    bool generateMember_ = false;
    std::string componentName_;
    bool generateStandaloneComponent_ = false;
    std::string componentDescription_;
    /// The node is switched off as soon as it is created.
    bool notActive_ = false;
    std::string enterActionDescription_;
    std::string outActionDescription_;
    /// Each tests true while its animation plays.
    Tween enterAction_;
    Tween outAction_;

protected:
    void OnCreate() override;
    void OnDestroy() override;

    Vec3 m_initPosition{0.f};
    Vec3 m_initLocalPosition{0.f};
    Vec3 m_initAnchoredPosition3D{0.f};

private:
    static bool IsDangling(const std::string& description);

    /// Null unless there is an action with something in it.
    std::shared_ptr<ActionSequence> FindSequence(UIActionType type) const;
    Tween Play(const ActionSequence& sequence);
};
