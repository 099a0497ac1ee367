#pragma once

#include "engine/ui/controls/Toggle.h"
#include "framework/Prelude.h"

/// Shows its node exactly while a toggle's state differs from `mSaveCheck_`.
class UI_ToggleExtend final : public Component {
public:
    void ToggleValueChanged(bool b) { GetNode().SetActive(b != mSaveCheck_); }

    Handle<Toggle> mToggle_;
    bool mSaveCheck_ = true;

private:
    void OnCreate() override;
    void OnStart() override;
};
