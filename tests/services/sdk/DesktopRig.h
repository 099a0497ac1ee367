/*
 * Starts a game, sets the failures that a case asks for and only then initialises the SDK bridge,
 * so that they can already affect the start; it also taps buttons by name.
 */
#pragma once

#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/scene/Scenes.h"
#include "engine/ui/pointer/Pointers.h"
#include "services/sdk/KeloSdk.h"
#include "services/sdk/desktop/DesktopPlatform.h"
#include "support/Gestures.h"

/// The real game's assets and tables, with the desktop platform started as the boot window starts it.
template <class Game>
struct DesktopOf {
    explicit DesktopOf(DesktopPlatform::Failures failures = {}) {
        game.Start();
        *DesktopPlatform::Fail = failures;
        sdk.Init();
    }

    // A button that is missing, or has no point that a pointer can reach, stops the case before
    // the tap. Two frames follow for the tap to take effect.
    void Tap(std::string_view window, std::string_view button) {
        const Handle<Node> node = Scenes::Find(window)->FindDescendant(button);
        REQUIRE(node);
        const std::optional<Vec2> point = Pointers::FindReachablePoint(*node);
        REQUIRE(point);
        TapAt(game, *point);
        game.Step(2);
    }

    Game game;
    KeloSdk& sdk = KeloSdk::Instance();
};
