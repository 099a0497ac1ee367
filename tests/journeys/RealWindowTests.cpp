/*
 * Tests the game in a window on a virtual display: a mouse click from another program, pictures
 * compared with the game's own captures, and a script's input. One case needs no window and checks
 * how the installed program refuses to start. The display is made before the window and the window
 * before the journey in most cases, so that they go in the reverse order. PlayIn puts a journey
 * into a RealWindow, while the mouse test runs the engine's own loop in a plain Window.
 */
#include <doctest/doctest.h>
#include <sys/wait.h>

#include <sstream>

#include "engine/core/base/Files.h"
#include "engine/core/scene/Scenes.h"
#include "engine/platform/Folders.h"
#include "engine/platform/HostLoop.h"
#include "engine/platform/Window.h"
#include "engine/render/Screen.h"
#include "engine/ui/pointer/Pointers.h"
#include "journeys/Showcase.h"
#include "support/Screenshot.h"
#include "support/journey/FirstWeek.h"
#include "support/player/Journey.h"
#include "support/player/JourneyScript.h"
#include "support/player/Pilot.h"
#include "support/player/RealWindow.h"

namespace {

struct CommandResult {
    int status;
    std::string output;
};

// The shell folds the error output into the text. All of it is read before pclose, which waits for
// the command to end; its exit code is the status, such as 127 when the shell does not find the
// command.
CommandResult RunCommand(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string output;
    for (int c; (c = fgetc(pipe)) != EOF;) output += static_cast<char>(c);
    return {WEXITSTATUS(pclose(pipe)), output};
}

/// Scaled to the window and read back from the display, a frame differs from the capture only along the edges of what
/// it shows, which blocks of this size average out; one drawn by another context, turned over, moved or of another
/// frame differs everywhere.
constexpr int kBlock = 16;
constexpr double kMostDistance = 2;

/// How far apart, on average over the screen's blocks and their channels, the window's picture lies from the game's
/// own capture of the same frame, out of 255. Pictures of both are kept under the name given.
double DistanceFromCapture(RealWindow& window, std::string_view shot) {
    // Both pictures are taken with no step of the game between them, so they show the same frame.
    const Bitmap shown = window.Picture();
    const Screenshot drawn;
    if (const char* folder = std::getenv("CONTRAIL_SCREENSHOTS")) {
        WriteFileAtomically(Format("{0}/{1}_Window.png", folder, shot), shown.ToPng());
    }
    drawn.Keep(shot);
    double distance = 0;
    for (int top = 0; top < shown.height; top += kBlock) {
        for (int left = 0; left < shown.width; left += kBlock) {
            // Differences keep their sign within a block, so those along an edge cancel out: +40
            // and -40 add up to 0. A block that is darker by 10 in all three channels adds 30, and
            // if every block is, the result is 10.
            glm::ivec3 difference(0);
            // Blocks are read whole, so the picture's sides have to be multiples of kBlock.
            for (int y = top; y < top + kBlock; ++y) {
                for (int x = left; x < left + kBlock; ++x) {
                    // The picture counts its rows from the top and the capture from the bottom:
                    // row 0 here is row kHeight - 1 there.
                    const Pixel a = shown.At(x, y), b = drawn.At(Vec2(x, Screen::kHeight - 1 - y));
                    difference += glm::ivec3(a.r - b.r, a.g - b.g, a.b - b.b);
                }
            }
            const glm::ivec3 size = glm::abs(difference);
            distance += static_cast<double>(size.x + size.y + size.z) / (kBlock * kBlock);
        }
    }
    const int blocks = (shown.width / kBlock) * (shown.height / kBlock);
    return distance / (3.0 * blocks);
}

}  // namespace

TEST_CASE("a real mouse click in a real window presses a button") {
    const VirtualDisplay display;
    Window window("Showcase");
    Journey game;
    AddShowcase(game);
    game.Begin({.firstScene = "Showcase"});

    // The click is made on the desktop by a program that knows nothing of the game's coordinates,
    // so the button's point is translated first.
    const Vec2 point = window.OnDesktop(*Pointers::FindReachablePoint(*Scenes::Find("Btn_Count")));
    REQUIRE(RunCommand(Format("xdotool mousemove {0:0} {1:0} click 1", point.x, point.y)).status == 0);

    // The time limit makes a click that never arrives fail the check at the end instead of keeping
    // the loop running for ever.
    const auto pressedOrLate = [&] { return game.Read("Btn_Count") != "0" || Time::RealNow() > 30; };
    // RunInWindow holds this thread until the game quits, so the request to quit must come from
    // inside the game. This empty component is there to carry that call.
    struct Timer final : Component {};
    Node::Create()->AddComponent<Timer>()->CallAfter(Until(pressedOrLate), [&] { game->RequestQuit(); });
    RunInWindow(*game, window);
    CHECK(game.Read("Btn_Count") == "Pressed 1");
}

TEST_CASE("the program says in one line why it cannot start") {
    const TempFolder home;
    // env -i clears the environment and leaves HOME alone, so no display is named. The case
    // without arguments depends on that.
    const std::string program =
        Format("env -i HOME={0} {1}/bin/contrail ", home.Path().string(), InstallFolder().string());
    // Arguments, and what the one line of output must contain: a misspelt option, a value that is
    // no number, a folder below something that is not a folder, and a start without a display.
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

TEST_CASE("the first hour of the week and the first day's claims, in a real window") {
    const VirtualDisplay display;
    RealWindow window;
    Journey game;
    game.PlayIn(window);
    first_week::Diary diary;
    first_week::FirstDay(game, diary);
    CHECK(DistanceFromCapture(window, "RealWindow_FirstDay") < kMostDistance);
}

TEST_CASE("the real window shows what the game draws, in a battle and again after a relaunch") {
    const VirtualDisplay display;
    RealWindow window;
    Journey game = Journey::InBattle(Journey::Stage{1});
    game.PlayIn(window);
    // The conditions given to this pilot never hold, so each flight lasts for its whole limit; the
    // result says nothing and is dropped.
    Pilot pilot(game);
    (void)pilot.FlyUntil([] { return false; }, 3);
    CHECK(DistanceFromCapture(window, "RealWindow_Battle") < kMostDistance);
    // A capture's context of its own, and its end with the engine's, leave the window's drawing as it was.
    game.Relaunch();
    game.WaitUntilGone("UI_Loading", 60);
    (void)pilot.FlyUntil([] { return false; }, 3);
    CHECK(DistanceFromCapture(window, "RealWindow_Relaunched") < kMostDistance);
}

TEST_CASE("a script taps, types and drags the same in a real window") {
    const VirtualDisplay display;
    RealWindow window;
    Journey game;
    AddShowcase(game);
    game.PlayIn(window);
    game.Begin({.firstScene = "Showcase"});
    std::ostringstream printed;
    // The button is tapped once by its name and once by its path, which makes the two presses that
    // the script expects. Only "read" prints, so the output is that one line.
    PlayScript(game, R"(
        wait Board
        tap Btn_Count
        tap Panel/Btn_Count
        expect Btn_Count "Pressed 2"
        tap TabB
        tap Input
        type "Night Owl 7"
        read Input/Value
        drag List 0 300
        run 2)",
               "script", printed);
    CHECK(printed.str() == "Night Owl 7\n");
    // The rows are 64 high with 8 between them, so a drag of 300 moves the list by about four
    // rows, and row 0 leaves it.
    CHECK_FALSE(Contains(game.Describe("List"), "\"Row 0\""));
}
