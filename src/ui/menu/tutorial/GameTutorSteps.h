#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "framework/actions/ActionSequence.h"
#include "framework/tutorial/UI_TutorAtomBaseData.h"

namespace engine {
class Button;
class Canvas;
class ScrollView;
}  // namespace engine
class UI_TutorClick;

/// Cuts one control of an open window out of the dimming and waits for a tap on it. The control is found by name, by
/// path, or as a target that a window has offered under a name. A control that cannot be found is skipped. A window
/// that is not open is waited for while a server's answer, which may open it, is on its way; one that is still not
/// open then, or that closes while the step waits, ends the tutorial, whose mask would otherwise hold every touch for
/// good. Unless the cut-out follows the control, the lists that hold it stay still while the step waits, so
/// that a drag begun in the cut-out cannot carry the control away and leave the cut-out over something else.
class UI_TutorTouchUIObjetExtend final : public UI_TutorStep<UI_TutorTouchUIObjetExtend> {
public:
    enum class ControlFindType { eName = 0, ePath = 1, eAssignByCode = 2 };

    static std::string_view GetShowInMenuName() { return "飞机专用/点击UI控件"; }
    /// For authoring: the first thing that is wrong with the settings, or nothing.
    std::string_view CheckMember() const;

    UI_TutorTouchUIObjetExtend() = default;
    /// A copy keeps the window, control, layer, picture, animations and hint, and the defaults of the rest.
    UI_TutorTouchUIObjetExtend(const UI_TutorTouchUIObjetExtend& other);
    std::shared_ptr<UI_TutorAtomBaseData> Clone() const override;

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;
    void OnEndTutor(Handle<UI_TutorLayer> layer) override;
    void OnAbortTutor(Handle<UI_TutorLayer> layer) override { LetListsMove(); }

    int touchInvaildCount = 0;
    std::string WindowName_;
    ControlFindType mControlFindType_ = ControlFindType::eName;
    /// Searched at any depth.
    std::string ControlName_;
    /// Direct children from the window's root, such as "Panel/Btn_Ok".
    std::string ControlPath_;
    std::string ControlAssignName_;
    std::string LayerName_;
    std::shared_ptr<Sprite> MaskImage_;
    ImageType MaskImageType_ = ImageType::eSimple;
    /// Real seconds for which the control does not take touches yet.
    float mDelayTouchVaildTime_ = 0.f;
    std::shared_ptr<ActionSequence> MaskImageEnterAction_;
    std::shared_ptr<ActionSequence> MaskImageOutAction_;
    Handle<Node> prefabShowObject_;
    bool prefabShowObjectAutoDestory_ = true;
    /// For a control that moves, in a window drawn by a camera.
    bool mEnableMaskObjectAlwaysFollowControl_ = false;

private:
    Routine Begin(Handle<UI_TutorLayer> layer);
    Handle<Node> OpenWindow() const;
    Handle<Node> FindControl(Node& window) const;
    void Highlight(UI_TutorLayer& layer, Node& control, Handle<engine::Canvas> canvas);
    void ListenForTap(Node& control);
    void HoldListsStill(const Node& control);
    void LetListsMove();

    Handle<engine::Button> mBtnCom_;
    Handle<Image> mPreAddMaskableGraphics_;
    Handle<UI_TutorClick> ControlObject_;
    Handle<Node> MaskObject_;
    Handle<Node> ShowObject_;
    /// The scroll views around the control that this step has switched off.
    std::vector<Handle<engine::ScrollView>> mHeldLists_;
    /// The control without a button was tapped, and the step goes on a frame later.
    bool mTapped_ = false;
};

/// Calls what a window has offered to tutorials under a name, and goes on.
class UI_TutorInvokeCallback final : public UI_TutorStep<UI_TutorInvokeCallback> {
public:
    static std::string_view GetShowInMenuName() { return "飞机专用/调用注册函数"; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;

    std::string mAssignCallbackName_;
};

/// Lets the menu's tabs be tapped and its pages be dragged, or not, and lifts any limit to one part of the screen.
class UI_TutorHVPageViewControl final : public UI_TutorStep<UI_TutorHVPageViewControl> {
public:
    static std::string_view GetShowInMenuName() { return "飞机专用/控制HVPageView全局事件"; }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;

    bool mDragEnable_ = true;
    bool mTapEnable_ = true;
};
