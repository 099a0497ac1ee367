#pragma once

#include "framework/Prelude.h"

/// The numbers and words that pop up over a body that is hit, fade, and go back to their pool.
class FloatingText {
public:
    static void ShowHurt(Node& body, int damage);
    static void ShowPlaneHurt(Node& body, int damage);
    static void ShowCritical(Node& body, int damage);
    static void ShowDodge(Node& body, const std::string& text);
    static void ShowOneHitKill(Node& body, const std::string& text);
    /// A copy of a prototype that has its own text.
    static void ShowHint(const Node& body, Handle<Node> prototype);
    /// What a ball or a target of the hit-ball activity has earned.
    static void ShowBallScore(Node& body, int score);
};
