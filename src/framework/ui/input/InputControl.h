#pragma once

#include "framework/Prelude.h"

/// Watches the primary pointer wherever it is, over widgets or not, late in each frame. It lives with its scene.
class InputControl final : public Component {
public:
    /// These three carry the screen position.
    using MouseDownEvent = Event<Vec2>;
    using MouseUpEvent = Event<Vec2>;
    using MouseClickEvent = Event<Vec2>;
    /// Carries the movement since the last frame.
    using MouseDragEvent = Event<Vec2>;

    /// A press stays a click until the pointer moves more than this many pixels within one frame.
    static constexpr float JUDGE_DISTANCE = 10.f;
    static constexpr float JUDGE_DISTANCE_POWER = JUDGE_DISTANCE * JUDGE_DISTANCE;

    /// The one in the scene, or else a new one.
    static Handle<InputControl> Instance();
    /// Asks without creating.
    static bool CheckInstance() { return static_cast<bool>(*_instance); }
    static bool JudgeMove(Vec2 p1, Vec2 p2) { return SquaredLength(p1 - p2) > JUDGE_DISTANCE_POWER; }

    /// Switching it on forgets the press under way, so a held button counts as pressed anew.
    void SetActive(bool tag);

    MouseDownEvent EVENT_MOUSE_DOWN;
    MouseUpEvent EVENT_MOUSE_UP;
    MouseDragEvent EVENT_MOUSE_DRAG;
    MouseClickEvent EVENT_MOUSE_CLICK;

private:
    void OnCreate() override { _instance = this; }
    void OnStart() override { SetActive(true); }
    void LateUpdate() override;

    void Press();
    void Release();

    static inline PerRun<Handle<InputControl>> _instance;

    bool isActive = false;
    bool isPress = false;
    bool isClick = false;
    bool tempPress = false;
    Vec2 oldMousePosition{0.f};
    Vec2 tempMousePosition{0.f};
};
