/*
 * Plays the enter and out actions of an interface element, found by their descriptions. Creation
 * records where the element stands, and each play puts it back there first, so repeated actions do
 * not add up their movements. An action runs either on this element alone, which keeps the tween,
 * or on all elements in the active part of its tree. The remaining methods supply names and checks
 * for the descriptions and components.
 */
#include "framework/windows/UI_Base.h"

#include "engine/core/data/Register.h"
#include "engine/ui/canvas/UiRect.h"
#include "engine/ui/canvas/Widget.h"
#include "framework/actions/GameActionManager.h"
#include "framework/windows/UI_Manager.h"
#include "framework/windows/UI_Window.h"

namespace {

void Finish(Tween tween) {
    // Completes the tween instead of stopping it halfway, so its end state is reached.
    if (tween.IsPlaying() && !tween.IsComplete()) tween.Kill(true);
}

/// As GetComponentsInChildren, for a tree whose nodes mostly hold no element, such as the level bar's slots at a
/// wave's end.
void CollectElements(const Node& node, std::vector<Handle<UI_Base>>& found) {
    for (Component* component : node.Components()) {
        if (UI_Base* element = CastRarely<UI_Base>(*component)) found.emplace_back(element);
    }
    for (const Node* child = node.FirstChild(); child; child = child->NextSibling()) {
        // An inactive child is skipped with everything below it. The node that the walk starts
        // from is taken even when inactive.
        if (child->IsActiveSelf()) CollectElements(*child, found);
    }
}

}  // namespace

void UI_Base::OnCreate() {
    m_initPosition = GetNode().Position();
    m_initLocalPosition = GetNode().LocalPosition();
    const auto rect = GetComponent<UiRect>();
    // Joins the anchored x and y with the local z, since an anchored position has no depth of its
    // own. ResetToInitPosition takes them apart again.
    m_initAnchoredPosition3D = rect ? Vec3(rect->AnchoredPosition(), m_initLocalPosition.z) : m_initPosition;
    // Comes last, after the positions have been recorded.
    if (notActive_) GetNode().SetActive(false);
}

void UI_Base::OnDestroy() {
    // The manager may be gone already, for which the check is there.
    if (const auto manager = UI_Manager::GetInstance()) manager->UnRegisterRefreshEvent(GetNode());
    OnDestroyCallBack();
}

void UI_Base::RunAction(UIActionType type, bool recursionChildren) {
    if (recursionChildren) {
        // The elements are gathered before any action starts, so actions that change the tree do
        // not disturb the walk.
        std::vector<Handle<UI_Base>> elements;
        CollectElements(GetNode(), elements);
        for (const Handle<UI_Base>& element : elements) {
            // These tweens are not kept, so a later RunAction on the element does not finish them
            // first.
            if (const auto sequence = element->FindSequence(type)) element->Play(*sequence);
        }
        return;
    }
    const auto sequence = FindSequence(type);
    if (!sequence) return;
    const bool entering = type == UIActionType::eEnter;
    Tween& own = entering ? enterAction_ : outAction_;
    // Both tweens must be finished before Play resets the position, or one still running would go
    // on moving the node against the new action.
    Finish(own);
    Finish(entering ? outAction_ : enterAction_);
    // Completing a tween can run code that destroys this element, so it is checked before a new
    // action starts.
    if (IsAlive()) own = Play(*sequence);
}

std::shared_ptr<ActionSequence> UI_Base::FindSequence(UIActionType type) const {
    if (type != UIActionType::eEnter && type != UIActionType::eOut) return nullptr;
    const std::string& description = type == UIActionType::eEnter ? enterActionDescription_ : outActionDescription_;
    const auto action = GameActionManager::GetInstance()->GetActionByDescription(description);
    // An action without steps counts as none, so RunAction then leaves running tweens and the
    // position untouched.
    return action && action->m_Action && action->m_Action->getActionCount() > 0 ? action->m_Action : nullptr;
}

Tween UI_Base::Play(const ActionSequence& sequence) {
    ResetToInitPosition();
    return sequence.Run(GetNode());
}

void UI_Base::ResetToInitPosition() {
    const auto rect = GetComponent<UiRect>();
    // Without a rect nothing is put back, and the action starts from where the node is.
    if (!rect) return;
    // Only the depth changes here; x and y are set through the anchored position below.
    GetNode().SetLocalPosition(Vec3(Vec2(GetNode().LocalPosition()), m_initAnchoredPosition3D.z));
    rect->SetAnchoredPosition(Vec2(m_initAnchoredPosition3D));
}

bool UI_Base::IsShowGenerateStandaloneComponent() const {
    return generateMember_ && !GetComponent<UI_Window>();
}

std::vector<std::string> UI_Base::GetAllComponentsName() const {
    std::vector<std::string> names{TypeName(typeid(Node))};
    // Takes the type of the object itself, so a derived component is listed under its own name.
    for (const Component* component : GetNode().Components()) names.push_back(TypeName(typeid(*component)));
    return names;
}

std::vector<std::string> UI_Base::GetActionsDescription() {
    return GameActionManager::GetInstance()->GetAllActionsDescription();
}

bool UI_Base::IsDangling(const std::string& description) {
    // An empty description means that no action was chosen, which is not an error.
    return !description.empty() && GameActionManager::GetInstance()->IsActionDescriptionNotRegisted(description);
}

REGISTER_CLASS(UI_Base, Component, generateMember_, componentName_, generateStandaloneComponent_, componentDescription_,
               notActive_, enterActionDescription_, outActionDescription_);
