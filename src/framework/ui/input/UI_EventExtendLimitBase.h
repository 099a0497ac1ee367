#pragma once

#include "framework/Prelude.h"

/// A condition beside a UI_EventExtend, which ignores the pointer while it does not hold.
class UI_EventExtendLimitBase : public Component {
public:
    virtual bool IsApply() { return true; }
};
