#pragma once

#include "ui/hangar/cells/AbilityRow.h"

/// A plane's extra ability in its upgrade window.
class Bg_StatusSAComponent final : public AbilityRow {
protected:
    void MarkDirty() const override;
};
