#pragma once

#include <bitset>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/core/runtime/System.h"
#include "engine/input/InputFeed.h"

namespace engine {

/// Turns what InputFeed has queued into the frame that Input shows.
class InputState final : public System {
public:
    static constexpr int64_t kMouseSource = std::numeric_limits<int64_t>::min();
    using KeySet = std::bitset<32>;

    struct Report {
        enum class Kind { eDown, eMove, eUp, eCancel, eMouseLeave, eWheel, eKeyDown, eKeyUp, eText };

        Kind kind;
        int64_t source = 0;
        Vec2 position{0.f};
        Key key = Key::eBack;
        std::string text;
    };

    InputState() : System(Phase::eInput) {}

    void Queue(Report report);
    void SetEnabled(bool enabled);
    bool IsEnabled() const { return mEnabled_; }
    void Step() override;

    std::vector<Touch> touches;
    Vec2 pointerPosition{0.f};
    bool mouseHovering = false;
    Vec2 wheel{0.f};
    KeySet held, pressed, released;
    std::vector<Keystroke> keystrokes;

    bool multiTouch = true;
    bool gyroscopeEnabled = false;
    Vec3 rotationRate{0.f};
    std::shared_ptr<InputDevice> device = std::make_shared<InputDevice>();
    /// Sees each report as the frame takes it, and may round its position: a battle's record keeps what its
    /// flight took, so that flying the record again takes the very same.
    std::function<void(Report&)> onTake;

private:
    void ForgetLastFrame();
    Touch* FindTouch(int64_t source);
    bool MustWait(const Report& report);
    void Take(const Report& report);
    void TakePointer(const Report& report);
    void BeginTouch(const Report& report);

    std::deque<Report> mQueue_;
    /// The source of each touch, in the same order.
    std::vector<int64_t> mSources_;
    bool mEnabled_ = true;
};

}  // namespace engine
