#pragma once

#include <optional>
#include <string>

#include "data/hangar/ExtraAB.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A plane's extra ability in its upgrade window: greyed with the level that opens it, and opened with a little
/// show once the plane reaches that level.
class Bg_StatusSAComponent final : public Component {
public:
    static constexpr float kLockedAlpha = 0.75f;
    static constexpr float kOpenSeconds = 0.3f;

    void InitWithData(const PlaneExtraAB& data, int planeLevel);
    /// After each change of the plane's level.
    void CheckLevel(int planeLevel);

    View<Node> Bg_Type{this, "Bg_Type"};
    View<Text> Text_status{this, "Text_status"};
    View<CanvasGroup> Status{this, "Status"};
    View<Image> Bg_Get{this, "Bg_Get"};
    View<Node> Icon_Get{this, "Icon_Get"};
    View<Node> Icon_Locked{this, "Icon_Locked"};
    View<Text> Text_UnlockLevel{this, "Text_UnlockLevel"};

private:
    void OnStart() override;
    void PlayUnlock();

    std::optional<PlaneExtraAB> mData;
    int mLastLv = 1;
    int mPlaneLv = 1;
};
