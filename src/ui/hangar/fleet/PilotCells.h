#pragma once

#include <functional>
#include <memory>
#include <string>

#include "data/hangar/HangarTypes.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class PilotData;

/// A pilot's cell in the pilot selection window: a toggle of the list's group, which shows the pilot when it turns
/// on, with the portrait or the locked portrait and the level.
class Btn_PilotItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<PilotData> pilot, std::function<void(PilotType)> onSelected);
    void SetSelected(bool selected);
    void RefreshGotInfo();
    void RefreshPlaneLv();

    const std::shared_ptr<PilotData>& Pilot() const { return mPilotData; }
    Handle<Toggle> GetToggle() const { return *mToggle; }

private:
    void OnStart() override;

    std::shared_ptr<PilotData> mPilotData;
    std::function<void(PilotType)> mOnSelected;
    std::string mLvStr;

    View<Toggle> mToggle{this, "."};
    View<Node> Bg_Locked{this, "Bg_Locked"};
    View<Node> Bg_UnLocked{this, "Bg_UnLocked"};
    View<Image> Img_Pilot{this, "Img_Pilot"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Icon_Selected{this, "Icon_Selected"};
};

/// A pilot's card in a player's profile, read-only, drawn once from what the profile says of its owner.
class PilotItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<PilotData> pilot, int selectedIndex, bool owned, int level);

private:
    void OnStart() override;

    std::shared_ptr<PilotData> mPilotData;
    int mSelectedIndex = -1;
    bool mOwned = false;
    int mLevel = 1;

    View<Node> Bg_Locked{this, "Bg_Locked"};
    View<Node> Bg_UnLocked{this, "Bg_UnLocked"};
    View<Image> Img_Pilot{this, "Img_Pilot"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Icon_Selected{this, "Icon_Selected"};
};

/// The portrait of a pilot, owned or locked, in the alternative art when the style asks for it.
void DrawPilotPortrait(const PilotData& pilot, bool owned, const Handle<Image>& image, bool nativeSize);
