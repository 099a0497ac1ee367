#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/assets/Sprite.h"
#include "engine/ui/graphics/Image.h"
#include "framework/actions/ActionSequence.h"
#include "framework/tutorial/UI_TutorAtomBaseData.h"

namespace engine {
class Button;
class Canvas;
}  // namespace engine
class UI_TutorClick;

/// Cuts one control of an open window out of the dimming, lets touches through only there, and waits for a tap on it.
/// Without the window or the control it ends the tutorial, whose mask would otherwise block the game for good.
class UI_TutorTouchUIObjet : public UI_TutorStep<UI_TutorTouchUIObjet> {
public:
    enum class ControlFindType { eName = 0, ePath = 1 };

    static std::string_view GetShowInMenuName() { return "点击UI控件"; }
    /// For authoring: the first thing that is wrong with the settings, or nothing.
    std::string_view CheckMember() const;
    bool IsShowCheckInfo() const { return !CheckMember().empty(); }
    bool ShowTemplateShowObjectAutoDestory() const { return static_cast<bool>(templateShowObject_); }

    void OnBeginTutor(Handle<UI_TutorLayer> layer) override;
    void OnEndTutor(Handle<UI_TutorLayer> layer) override;
    void OnAbortTutor(Handle<UI_TutorLayer> layer) override { ReleaseControl(*layer); }
    static void DoGoNextTutor() { GoNextTutor(); }

    std::string WindowName_;
    std::string LayerName_;
    ControlFindType mControlFindType_ = ControlFindType::eName;
    /// Searched at any depth.
    std::string ControlName_;
    /// From the window's root, such as "Panel/Btn_Ok".
    std::string ControlPath_;
    /// The shape of the cut-out.
    std::shared_ptr<Sprite> MaskImage_;
    ImageType MaskImageType_ = ImageType::eSimple;
    /// Real seconds for which the control does not take touches yet.
    float mDelayTouchVaildTime_ = 0.f;
    std::shared_ptr<ActionSequence> MaskImageEnterAction_;
    std::shared_ptr<ActionSequence> MaskImageOutAction_;
    /// A hint, which is placed on the cut-out.
    Handle<Node> templateShowObject_;
    bool templateShowObjectAutoDestory_ = true;
    /// For a control that moves. It needs a window that is drawn by a camera.
    bool mEnableMaskObjectAlwaysFollowControl_ = false;

private:
    Handle<Node> FindControl(Handle<Node> window) const;
    void MakeTouchable(Node& control);
    void Highlight(UI_TutorLayer& layer, Node& control, Handle<Canvas> canvas);
    void CreateCutOut(UI_TutorLayer& layer, Node& control);
    void ListenForTap(Node& control);
    void ReleaseControl(UI_TutorLayer& layer);

    Handle<Button> mBtnCom_;
    Handle<Image> mPreAddMaskableGraphics_;
    Handle<Node> MaskObject_;
    Handle<Node> ShowObject_;
    Handle<UI_TutorClick> ControlObject_;
};
