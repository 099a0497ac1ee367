#pragma once

#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"
#include "game/Facets.h"

/// One block of the duel pass's progress bar: filled, or hollow.
class LadderPass_HollowBlockSAComponent final : public Component {
public:
    void SetShow(bool filled);

    View<Node> LadderPass_SolidBlock{this, "LadderPass_SolidBlock"};
};

/// The same block in the pass window.
class PB_LadderPass_HollowBlockSAComponent final : public Component {
public:
    void SetShow(bool filled);

    View<Node> LadderPass_SolidBlock{this, "LadderPass_SolidBlock"};
};

/// Where the wins stand in the duel pass, as its header shows it.
struct PvpPassProgress {
    /// The level whose blocks show, or -1 when every level is passed.
    int level = -1;
    /// The wins shown in its blocks, and the blocks.
    int shown = 0;
    int need = 0;
    /// The number that the header writes: the level that the blocks fill towards, numbered from 1 as the pass's rows
    /// are, or the count of levels at the end.
    int label = 0;

    /// The first level whose wins beyond all earlier levels' do not fill it.
    static PvpPassProgress Of(int wins);
    /// A level that the wins reach has a reward to claim: a free one, or a paid one with the token.
    static bool HasClaimable(int wins);
};
