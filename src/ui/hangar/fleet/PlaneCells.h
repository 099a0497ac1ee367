#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/ui/controls/Toggle.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class PlayerPlaneData;

/// A plane's cell in the plane selection window: a toggle of the list's group, which shows the plane when it turns
/// on. Its picture and backing say whether the plane is owned, its level text is its own format.
class Btn_PlaneItemSAComponent final : public Component {
public:
    /// `onSelected` hears the plane's row.
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane, std::function<void(int)> onSelected);
    void SetSelected(bool selected);
    void RefreshGotInfo();
    void RefreshPlaneLv();

    const std::shared_ptr<PlayerPlaneData>& Plane() const { return mPlaneData; }
    Handle<Toggle> GetToggle() const { return *mToggle; }

private:
    void OnStart() override;
    void OnToggle(bool on);

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    std::function<void(int)> mOnSelected;
    std::string mLvStr;

    View<Toggle> mToggle{this, "."};
    View<Image> Bg_Locked{this, "Bg_Locked"};
    View<Image> Bg_UnLocked{this, "Bg_UnLocked"};
    View<Image> Bg_Quality{this, "Bg_Quality"};
    View<Image> Icon_Quality{this, "Icon_Quality"};
    View<Image> Img_Plane{this, "Img_Plane"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Icon_Selected{this, "Icon_Selected"};
    View<Node> Mark_Hint_NewPlane{this, "Mark_Hint_NewPlane"};
};

/// A plane's card in a player's profile, read-only, drawn once as it first shows from what the profile says of its
/// owner: which plane flies, whether this one is owned, and at what level.
class PlaneItemSAComponent final : public Component {
public:
    void InitWithData(std::shared_ptr<PlayerPlaneData> plane, int selectedIndex, bool owned, int level);

private:
    void OnStart() override;

    std::shared_ptr<PlayerPlaneData> mPlaneData;
    int mSelectedIndex = -1;
    bool mOwned = false;
    int mLevel = 1;

    View<Image> Bg_Locked{this, "Bg_Locked"};
    View<Image> Bg_UnLocked{this, "Bg_UnLocked"};
    View<Image> Bg_Quality{this, "Bg_Quality"};
    View<Image> Icon_Quality{this, "Icon_Quality"};
    View<Image> Img_Plane{this, "Img_Plane"};
    View<Text> Text_Level{this, "Text_Level"};
    View<Node> Icon_Selected{this, "Icon_Selected"};
};
