#pragma once

#include <string>

#include "framework/Prelude.h"

/// What a timeline calls to change the scenery while it hides the screen.
class TimelineCallbacks final : public Component {
public:
    void ClearLoopMapSystem();
    /// Destroys the node that is registered under the name.
    void DestoryLastScrollMapObject(const std::string& name);
    void InitAndShowNextScrollMap();
};

/// Lets a timeline ask for another resolution. The game keeps its own, so the request is accepted and dropped.
class TimelineChangeResolution final : public Component {
public:
    void ChangeResolution(float rate) {}
};
