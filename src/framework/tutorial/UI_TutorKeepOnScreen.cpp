#include "framework/tutorial/UI_TutorKeepOnScreen.h"

#include "engine/core/data/Register.h"
#include "engine/render/Screen.h"
#include "engine/ui/canvas/UiRect.h"

namespace {

constexpr float kMargin = 24.f;

}  // namespace

void UI_TutorKeepOnScreen::LateUpdate() {
    // The tutorials' layer is an overlay, so its world positions are screen pixels.
    const Vec2 reach = UiRect::Of(GetNode()).Size() / 2.f + kMargin;
    const Vec3 position = GetNode().Position();
    GetNode().SetPosition({glm::clamp(Vec2(position), reach, Screen::kRect.Size() - reach), position.z});
}

REGISTER_CLASS(UI_TutorKeepOnScreen, Component);
