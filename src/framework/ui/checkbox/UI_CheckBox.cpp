/*
 * Keeps a checked state and shows it as a sprite, a skeleton or a pair of nodes. A click passes
 * through InternalToggle to Set, which stores the value, tells the group, updates the display and
 * then calls onValueChanged. Registration with the group follows the box being enabled and
 * disabled, while m_Group itself stays set. The display child is found by a fixed name for its
 * type, so the methods that build, find and resize it depend on that name.
 */
#include "framework/ui/checkbox/UI_CheckBox.h"

#include "engine/animation/skeleton/SkeletonGraphic.h"
#include "engine/core/data/Register.h"
#include "engine/render/assets/Material.h"
#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/TouchArea.h"
#include "framework/ui/checkbox/UI_CheckBoxGroup.h"

namespace {

constexpr float kPressedScale = 0.8f;
constexpr float kPressSeconds = 0.3f;
constexpr Vec2 kNewSpriteSize{100.f, 100.f};
constexpr Vec2 kNewSkeletonSize{100.f, 30.f};

}  // namespace

void UI_CheckBox::Set(bool value, bool sendCallback, bool checkValueChange) {
    // Without checkValueChange the display is set again even for an equal value.
    if (checkValueChange && value == m_IsChecked) return;
    m_IsChecked = value;
    // The value is stored before this, so the group finds the box already on. Turning a box off
    // tells the group nothing.
    if (value && m_Group && GetNode().IsActiveSelf() && !m_Group->allowSwitchOff()) m_Group->NotifyToggleOn(this);
    switch (m_CheckBoxShowType) {
        case CheckBoxShowType::eSprite:
            ShowSprite();
            break;
        case CheckBoxShowType::eSkeleton:
            ShowSkeleton();
            break;
        case CheckBoxShowType::eSceneObject:
            ShowNodes();
            break;
    }
    // Comes last, so that listeners find the value and the display already updated.
    if (sendCallback) onValueChanged(m_IsChecked);
}

void UI_CheckBox::InternalToggle() {
    if (IsActive() && IsInteractable()) Set(!m_IsChecked);
}

// With setMemberValue false only the registration changes. OnDisable uses this to leave the group
// by passing null, and since m_Group is kept, OnEnable can register with it again.
void UI_CheckBox::SetToggleGroup(Handle<UI_CheckBoxGroup> newGroup, bool setMemberValue) {
    const Handle<UI_CheckBoxGroup> oldGroup = m_Group;
    if (oldGroup && oldGroup != newGroup) oldGroup->UnregisterToggle(this);
    if (setMemberValue) m_Group = newGroup;
    // An inactive box does not register yet; OnEnable does it later with the stored group.
    if (!newGroup || !IsActive()) return;
    newGroup->RegisterToggle(this);
    // Enabling a box passes its stored group, which equals oldGroup, so a checked box registers
    // again without announcing itself as newly on.
    if (newGroup != oldGroup && m_IsChecked) newGroup->NotifyToggleOn(this);
}

void UI_CheckBox::OnPointerClick(const PointerEvent& event) {
    // Within a group a click can turn a box on but not off; Set can still do both.
    if (event.IsPrimary() && !(m_IsChecked && m_Group)) InternalToggle();
}

void UI_CheckBox::OnPointerDown(const PointerEvent& event) {
    Selectable::OnPointerDown(event);
    ScaleTo(kPressedScale);
}

void UI_CheckBox::OnPointerUp(const PointerEvent& event) {
    Selectable::OnPointerUp(event);
    ScaleTo(1.f);
}

void UI_CheckBox::ScaleTo(float scale) {
    // The former tween is killed so that a quick release grows back from the size the press had
    // reached, instead of two tweens pulling at the same scale.
    mPressTween_.Kill();
    mPressTween_ = Tween(this).Scale(GetNode(), scale, kPressSeconds);
}

void UI_CheckBox::OnCreate() {
    Selectable::OnCreate();
    if (m_Group) SetToggleGroup(m_Group, false);
    Refresh();
}

void UI_CheckBox::OnEnable() {
    Selectable::OnEnable();
    SetToggleGroup(m_Group, false);
}

void UI_CheckBox::OnDisable() {
    SetToggleGroup(nullptr, false);
    Selectable::OnDisable();
}

void UI_CheckBox::ShowNodes() {
    const Handle<Node> shown = m_IsChecked ? mCheckedSceneObject : mUnCheckedSceneObject;
    const Handle<Node> hidden = m_IsChecked ? mUnCheckedSceneObject : mCheckedSceneObject;
    // Either node may be unset; the other is still switched.
    if (shown) shown->SetActive(true);
    if (hidden) hidden->SetActive(false);
}

void UI_CheckBox::ShowSkeleton() {
    if (!m_SkeletonView || !m_SkeletonDataAsset) return;
    SkeletonGraphic& view = *m_SkeletonView;
    // Toggling usually keeps the same data, so it is set only when it differs.
    if (view.Data() != m_SkeletonDataAsset) view.SetData(m_SkeletonDataAsset);
    view.SetSkin(m_IsChecked ? m_SkeletonCheckedSkinName : m_SkeletonUnCheckedSkinName);
    view.Clear();

    // Without the advanced options the defaults apply: white, looping, speed 1, not frozen. They
    // are written on each change, so a tint or a freeze from the other state does not carry over.
    SkeletonOptions options;
    if (m_useSkeletonAdvanceOptions) options = m_IsChecked ? m_CheckedSkeletonOptions : m_UnCheckedSkeletonOptions;
    const std::string& clip = m_IsChecked ? m_SkeletonCheckedAnimationName : m_SkeletonUnCheckedAnimationName;
    if (!clip.empty()) view.Play(clip, options.m_Loop);
    view.SetSpeed(options.m_TimeScale);
    view.SetRealTime(options.m_UnScaleTime);
    view.SetColor(options.m_Color);
    view.SetFrozen(options.m_Freeze);
}

void UI_CheckBox::ShowSprite() {
    const Handle<Image> image = TargetGraphic().As<Image>();
    if (!image) return;
    image->SetSprite(m_IsChecked ? m_checkedSprite : m_unCheckedSprite);
    // Without the advanced options only the sprite changes, and the image keeps its other
    // settings.
    if (m_useSpriteAdvanceOptions)
        (m_IsChecked ? m_CheckSpriteOptions : m_UnCheckSpriteOptions).SynchronousToImage(*image);
}

std::string_view UI_CheckBox::DisplayChildName() const {
    // Scene objects are assigned rather than generated, so there is no child to name, and callers
    // take the empty name to mean that.
    if (m_CheckBoxShowType == CheckBoxShowType::eSceneObject) return {};
    return m_CheckBoxShowType == CheckBoxShowType::eSprite ? CheckBoxSpriteNodeName : CheckBoxSkeletonNodeName;
}

void UI_CheckBox::GenerateByShowType() {
    // Runs before the check of the type, so that switching to scene objects also removes the old
    // child.
    RemovePreAddedChild();
    if (DisplayChildName().empty()) return;
    const Handle<Node> child = Node::Create(std::string(DisplayChildName()), GetNode());
    const Handle<UiRect> rect = child->AddComponent<UiRect>();
    if (m_CheckBoxShowType == CheckBoxShowType::eSprite) {
        rect->SetSize(kNewSpriteSize);
        // The image is display and target in one, as ShowSprite draws through the target graphic.
        SetTargetGraphic(child->AddComponent<Image>());
    } else {
        rect->SetSize(kNewSkeletonSize);
        m_SkeletonView = child->AddComponent<SkeletonGraphic>();
        // The pointer passes through a skeleton.
        SetTargetGraphic(child->AddComponent<TouchArea>());
    }
}

void UI_CheckBox::RemovePreAddedChild() {
    for (const std::string_view name : {CheckBoxSpriteNodeName, CheckBoxSkeletonNodeName}) {
        // Destroyed at once, as GenerateByShowType may create a child of the same name right
        // afterwards and later searches go by name.
        if (const Handle<Node> child = GetNode().Find(name)) child->DestroyNow();
    }
    m_SkeletonView = nullptr;
    m_PrototypeObjectTransform = nullptr;
}

Handle<Node> UI_CheckBox::prototypeObjectTransform() {
    // The result is kept until RemovePreAddedChild clears it, after which the next call searches
    // again.
    if (!m_PrototypeObjectTransform && GetNode().ChildCount() > 0) RefreshPrototypeObjectTransform();
    return m_PrototypeObjectTransform;
}

void UI_CheckBox::RefreshPrototypeObjectTransform() {
    if (!DisplayChildName().empty()) m_PrototypeObjectTransform = GetNode().Find(DisplayChildName());
}

void UI_CheckBox::SynchronousRectTransformToChild() {
    const Handle<Node> child = DisplayChildName().empty() ? nullptr : GetNode().Find(DisplayChildName());
    if (const Handle<UiRect> rect = child ? child->GetComponent<UiRect>() : nullptr) {
        // The child takes the box's own size delta and loses its offset. Without a display child,
        // or without a rectangle on it, nothing happens.
        rect->SetSize(GetRect().SizeDelta());
        rect->SetAnchoredPosition(Vec2(0.f));
    }
}

REGISTER_ENUM(UI_CheckBox::CheckBoxShowType, eSprite, eSkeleton, eSceneObject);
REGISTER_CLASS(UI_CheckBox, Selectable, m_IsChecked, m_Group, m_PrototypeObjectTransform, m_SkeletonView,
               m_CheckBoxShowType, m_PrototypeObjectSizeSynchronousChange, mCheckedSceneObject, mUnCheckedSceneObject,
               m_checkedSprite, m_unCheckedSprite, m_useSpriteAdvanceOptions, m_CheckSpriteOptions,
               m_UnCheckSpriteOptions, m_SkeletonDataAsset, m_SkeletonMaterial, m_SkeletonCheckedSkinName,
               m_SkeletonUnCheckedSkinName, m_SkeletonCheckedAnimationName, m_SkeletonUnCheckedAnimationName,
               m_useSkeletonAdvanceOptions, m_CheckedSkeletonOptions, m_UnCheckedSkeletonOptions);
