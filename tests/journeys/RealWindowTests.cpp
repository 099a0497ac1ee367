#include <doctest/doctest.h>
#include <sys/wait.h>

#include <csignal>

#include "engine/core/scene/Scenes.h"
#include "engine/platform/Folders.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/ui/pointer/Pointers.h"
#include "journeys/Showcase.h"
#include "support/player/Journey.h"

namespace {

struct CommandResult {
    int status;
    std::string output;
};

CommandResult RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    for (int c; (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    return {WEXITSTATUS(pclose(pipe)), output};
}

/// An X server of the test's own, on a free display, which DISPLAY names for as long as it lives.
class VirtualDisplay {
public:
    static constexpr Vec2 kSize{800, 1400};

    VirtualDisplay()
        : mPipe_(
              popen("echo $$; exec Xvfb -displayfd 1 -noreset -nolisten tcp -screen 0 800x1400x24 2>/dev/null", "r")) {
        int display = 0;
        REQUIRE(fscanf(mPipe_, "%d %d", &mProcess_, &display) == 2);
        setenv("DISPLAY", Format(":{0}", display).c_str(), /*replace=*/1);
    }
    ~VirtualDisplay() {
        unsetenv("DISPLAY");
        kill(mProcess_, SIGTERM);
        pclose(mPipe_);
    }

private:
    FILE* mPipe_;
    pid_t mProcess_ = 0;
};

}  // namespace

TEST_CASE("a real mouse click in a real window presses a button") {
    const VirtualDisplay display;
    Window window("Showcase");
    Journey game;
    AddShowcase(game);
    game.Begin({.firstScene = "Showcase"});

    const Vec2 corner = (VirtualDisplay::kSize - window.SizeInPoints()) / 2.f;
    const Vec2 button = *Pointers::FindReachablePoint(*Scenes::Find("Btn_Count")) / Screen::kSize;
    const Vec2 point = corner + Vec2(button.x, 1 - button.y) * window.SizeInPoints();
    REQUIRE(RunCommand(Format("xdotool mousemove {0:0} {1:0} click 1", point.x, point.y)).status == 0);

    const auto pressedOrLate = [&] { return game.Read("Btn_Count") != "0" || Time::RealNow() > 30; };
    struct Timer final : Component {};
    Node::Create()->AddComponent<Timer>()->CallAfter(Until(pressedOrLate), [&] { game->RequestQuit(); });
    RunInWindow(*game, window);
    CHECK(game.Read("Btn_Count") == "Pressed 1");
}

TEST_CASE("the program says in one line why it cannot start") {
    const TempFolder home;
    const std::string program =
        Format("env -i HOME={0} {1}/bin/contrail ", home.Path().string(), InstallFolder().string());
    const std::pair<const char*, const char*> cases[] = {
        {"--sede 3", "--sede"},
        {"--seed many", "--seed"},
        {"--data-dir /dev/null/saves", "cannot write to /dev/null/saves"},
        {"", "display"},
    };
    for (const auto& [arguments, reason] : cases) {
        const CommandResult result = RunCommand(program + arguments);
        CAPTURE(result.output);
        CHECK((result.status != 0 && Contains(result.output, reason) && std::ranges::count(result.output, '\n') == 1));
    }
    CHECK(RunCommand(program + "--help").status == 0);
}
