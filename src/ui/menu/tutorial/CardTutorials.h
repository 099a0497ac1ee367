#pragma once

#include <string_view>

#include "engine/animation/animator/Animator.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/windows/UI_WindowBase.h"

// Cards that explain one thing with a picture and a confirm button. Windows of the equipment and a tutorial step open
// them by name; the back key does nothing while one is up, so that it is read.

/// How pieces of equipment are fused in the forge.
class UI_Tutorial_Forge final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_Forge";

    void Init() override;

private:
    void OnDisposed() override;

    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};

/// How a piece of equipment is raised a level.
class UI_Tutorial_Upgrade final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_Upgrade";

    void Init() override;

private:
    void OnDisposed() override;

    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};

/// What the colours of equipment mean.
class UI_Tutorial_Equipment_Quality final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_Equipment_Quality";

    void Init() override;

private:
    void OnDisposed() override;
    void Confirm();

    View<Button> Btn_Confirm{this, "Btn_Confirm"};
};

/// An animation of the plane's unique skill, played whatever the game's speed. A tap closes it.
class UI_Tutorial_UniqueSkill final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Tutorial_UniqueSkill";

    void Init() override;

private:
    void OnDisposed() override;

    View<Image> Panel{this, "Panel"};
    View<Animator> Tutorial_UniqueSkill{this, "Tutorial_UniqueSkill"};
    View<Button> mButton_{this, "."};
};
