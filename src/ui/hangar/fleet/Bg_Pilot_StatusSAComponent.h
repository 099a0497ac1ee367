#pragma once

#include "ui/hangar/cells/AbilityRow.h"

/// A pilot's extra attribute in the pilot upgrade window.
class Bg_Pilot_StatusSAComponent final : public AbilityRow {
protected:
    void MarkDirty() const override;
};
