#pragma once

#include "engine/ui/layout/GridLayout.h"
#include "framework/Prelude.h"

/// Lets the cells of a grid of a few entries grow taller, so that the rows of its shown children fill the grid's own
/// height rather than leave the lower part of the screen bare. The cells never shrink below the grid's own cell height,
/// so a grid whose rows already fill it (or overflow it into a scroll) keeps its cells, and never grow past
/// `mostHeight`. Entries that show and hide themselves (a mode that the server's list leaves out) refit the rows.
class GridFill final : public Component {
private:
    friend Reflect<GridFill>;

    void OnStart() override;
    void Update() override;

    Handle<engine::GridLayout> mGrid_;
    /// As the grid lays them out; the grid does not say.
    int mColumns_ = 1;
    float mMostHeight_ = 400.f;
    float mLeastHeight_ = 0.f;
};
