#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/animation/tween/Tween.h"
#include "engine/ui/controls/Selectable.h"
#include "framework/ui/checkbox/CheckBoxOptions.h"

namespace engine {
class SkeletonData;
class SkeletonGraphic;
}  // namespace engine

class UI_CheckBoxGroup;

/// A two-state control that shrinks while it is pressed. It shows its state by two sprites on its target image, two
/// skins and clips of a skeleton, or two nodes. After changing how it looks, call Refresh.
class UI_CheckBox final : public Selectable, public ClickHandler {
public:
    enum class CheckBoxShowType { eSprite, eSkeleton, eSceneObject };
    using CheckedEvent = Event<bool>;

    static constexpr std::string_view CheckBoxSpriteNodeName = "CheckBoxSprite";
    static constexpr std::string_view CheckBoxSkeletonNodeName = "CheckBoxSkeleton";

    CheckedEvent onValueChanged;

    bool isChecked() const { return m_IsChecked; }
    void isChecked(bool value) { Set(value); }
    /// Without `checkValueChange` it goes through with the state that it already has.
    void Set(bool value, bool sendCallback = true, bool checkValueChange = true);
    void Refresh() { Set(m_IsChecked, false, false); }
    /// Flips the state if the control can be used.
    void InternalToggle();

    Handle<UI_CheckBoxGroup> group() const { return m_Group; }
    void group(Handle<UI_CheckBoxGroup> newGroup) { SetToggleGroup(newGroup, true); }
    /// Without `setMemberValue` it only leaves or joins, and still counts the old group as its own.
    void SetToggleGroup(Handle<UI_CheckBoxGroup> newGroup, bool setMemberValue);

    /// A tap cannot uncheck a box that has a group.
    void OnPointerClick(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void OnSubmit() { InternalToggle(); }

    // For building a box in code: the child that shows the sprites or the skeleton.

    void GenerateByShowType();
    void RemovePreAddedChild();
    Handle<Node> prototypeObjectTransform();
    void prototypeObjectTransform(Handle<Node> child) { m_PrototypeObjectTransform = child; }
    void RefreshPrototypeObjectTransform();
    /// Makes that child as large as the box, and centres it.
    void SynchronousRectTransformToChild();

    // The look, to read or change.

    CheckBoxShowType& checkBoxShowType() { return m_CheckBoxShowType; }
    /// For authoring tools; the game only keeps it.
    bool& prototypeObjectSizeSynchronousChange() { return m_PrototypeObjectSizeSynchronousChange; }

    Handle<Node>& checkedSceneObject() { return mCheckedSceneObject; }
    Handle<Node>& uncheckedSceneObject() { return mUnCheckedSceneObject; }

    std::shared_ptr<Sprite>& checkedSprite() { return m_checkedSprite; }
    std::shared_ptr<Sprite>& unCheckedSprite() { return m_unCheckedSprite; }
    bool& useSpriteAdvanceOptions() { return m_useSpriteAdvanceOptions; }
    ImageOptions& checkSpriteOptions() { return m_CheckSpriteOptions; }
    ImageOptions& unCheckSpriteOptions() { return m_UnCheckSpriteOptions; }

    std::shared_ptr<SkeletonData>& skeletonDataAsset() { return m_SkeletonDataAsset; }
    /// For authoring tools too.
    std::shared_ptr<Material>& skeletonMaterial() { return m_SkeletonMaterial; }
    std::string& skeletonCheckedSkinName() { return m_SkeletonCheckedSkinName; }
    std::string& skeletonUnCheckedSkinName() { return m_SkeletonUnCheckedSkinName; }
    std::string& skeletonCheckedAnimationName() { return m_SkeletonCheckedAnimationName; }
    std::string& skeletonUnCheckedAnimationName() { return m_SkeletonUnCheckedAnimationName; }
    bool& useSkeletonAdvanceOptions() { return m_useSkeletonAdvanceOptions; }
    SkeletonOptions& checkedSkeletonOptions() { return m_CheckedSkeletonOptions; }
    SkeletonOptions& unCheckedSkeletonOptions() { return m_UnCheckedSkeletonOptions; }

private:
    friend Reflect<UI_CheckBox>;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Also true during creation, before the enable hook.
    bool IsActive() const { return IsEnabled() && GetNode().IsActive(); }
    /// Empty when the state is shown by two nodes.
    std::string_view DisplayChildName() const;
    void ShowNodes();
    void ShowSkeleton();
    void ShowSprite();
    void ScaleTo(float scale);

    bool m_IsChecked = true;
    Handle<UI_CheckBoxGroup> m_Group;
    Handle<Node> m_PrototypeObjectTransform;
    CheckBoxShowType m_CheckBoxShowType = CheckBoxShowType::eSprite;
    bool m_PrototypeObjectSizeSynchronousChange = true;
    Handle<Node> mCheckedSceneObject;
    Handle<Node> mUnCheckedSceneObject;
    std::shared_ptr<Sprite> m_checkedSprite;
    std::shared_ptr<Sprite> m_unCheckedSprite;
    bool m_useSpriteAdvanceOptions = false;
    ImageOptions m_CheckSpriteOptions;
    ImageOptions m_UnCheckSpriteOptions;
    std::shared_ptr<SkeletonData> m_SkeletonDataAsset;
    std::shared_ptr<Material> m_SkeletonMaterial;
    std::string m_SkeletonCheckedSkinName;
    std::string m_SkeletonUnCheckedSkinName;
    std::string m_SkeletonCheckedAnimationName;
    std::string m_SkeletonUnCheckedAnimationName;
    bool m_useSkeletonAdvanceOptions = false;
    SkeletonOptions m_CheckedSkeletonOptions;
    SkeletonOptions m_UnCheckedSkeletonOptions;
    Handle<SkeletonGraphic> m_SkeletonView;

    Tween mPressTween_;
};
