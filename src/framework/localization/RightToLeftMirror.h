#pragma once

#include "framework/Prelude.h"

/// In a language that reads from the right, shows what lies below its node as in a mirror, once, when it is made:
/// every prefab of the interface gets one at the top of its template, so that every window, page and cell reads from
/// the right there, unless it or a node above it keeps left to right (KeepLeftToRight).
/// a row's label moves to the right and its value or switch to the left, rows and grids fill from the right, and a
/// label that read from the left edge reads from the right one. In other languages it does nothing. For windows whose
/// rows pair a name with a value, side by side. It leaves the insides of a node with KeepLeftToRight as they are, and
/// those of a node with a mirror of its own to that one. A bar fills from the right, and what points along a row
/// (PointsAlongTheRow) points the other way.
class RightToLeftMirror final : public Component {
public:
    /// Mirrors the node's children, and theirs, within their parents.
    static void Mirror(Node& node);
    /// Whether it has turned its node, as it does only in a language that reads from the right.
    bool IsTurned() const { return mTurned_; }
    /// Whether what code lays out below the node reads from the right: in such a language, where neither the node nor
    /// any above it keeps left to right.
    static bool ReadsFromRight(const Node& node);
    /// Whether a mirror has turned the node: the nearest mirror at or above it has, with nothing between them that
    /// keeps left to right.
    static bool TurnedAt(const Node& node);
    /// Gives the top of a prefab of the interface (a window, or one with a box on the screen) its mirror, unless it has
    /// one or keeps left to right.
    static void GiveTo(Node& top);

private:
    friend Reflect<RightToLeftMirror>;

    void OnCreate() override;

    /// Set once it has turned its node: a copy of that node is turned already.
    bool mTurned_ = false;
};
