#pragma once

#include "framework/Prelude.h"

class Player;

/// The base of a facet of Player. A facet's source file includes Player.h, and reaches the rest through Self().
template <class Facet>
class PlayerFacet {
protected:
    ~PlayerFacet() = default;

    template <class Whole = Player>
    Whole& Self() {
        return static_cast<Whole&>(static_cast<Facet&>(*this));
    }
    template <class Whole = Player>
    const Whole& Self() const {
        return static_cast<const Whole&>(static_cast<const Facet&>(*this));
    }
};
