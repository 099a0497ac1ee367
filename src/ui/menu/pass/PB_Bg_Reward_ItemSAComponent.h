#pragma once

#include <memory>

#include "data/items/BaseItemData.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class PvpBattlePass;

/// One level of the duel pass, which wins reach: a free and a paid reward, claimed on the device at a tap, and the
/// paid track's offer while it is locked.
class PB_Bg_Reward_ItemSAComponent final : public Component {
public:
    /// In the frame that makes the row, before it starts.
    void InitWithData(std::shared_ptr<PvpBattlePass> data, int index, bool active);
    void RefreshState();
    void ShowLog(const std::string& content) const;

    std::shared_ptr<PvpBattlePass> mData;
    std::shared_ptr<BaseItemData> mNormalItemData;
    std::shared_ptr<BaseItemData> mTokenItemData;
    int mIndex = 0;
    bool mActive = false;
    Handle<Node> mTokenParticle;

    View<Button> Reward_Free{this, "Reward_Free"};
    View<Image> Icon_Item_Free{this, "Reward_Free/Icon_Item_Free"};
    View<Text> Text_TMP_ItemNum_Free{this, "Reward_Free/Text_TMP_ItemNum_Free"};
    View<Node> Img_Canlaim_Free{this, "Reward_Free/Img_Canlaim_Free"};
    View<Node> Img_GotRewoard_Free{this, "Reward_Free/Img_GotRewoard_Free"};
    View<Node> LockMask_Free{this, "Reward_Free/LockMask_Free"};
    View<Text> Text_TMP_Token_Level_Pre{this, "Text_TMP_Token_Level_Pre"};
    View<Button> Reward_Token{this, "Reward_Token"};
    View<Image> Icon_Item_Token{this, "Reward_Token/Icon_Item_Token"};
    View<Text> Text_TMP_ItemNum_Token{this, "Reward_Token/Text_TMP_ItemNum_Token"};
    View<Node> CanClaim_Token{this, "Reward_Token/CanClaim_Token"};
    View<Node> GotRewoard_Token{this, "Reward_Token/GotRewoard_Token"};
    View<Node> LockMask_Token{this, "Reward_Token/LockMask_Token"};

private:
    void OnStart() override;
    void OnDestroy() override;
    void TapFree();
    void TapToken();
    /// On the server when its link is up: its goods are the ones shown.
    void Claim(bool token);
    static void ShowToken(const std::shared_ptr<BaseItemData>& item, bool addToStorage);
    void Show(const std::shared_ptr<BaseItemData>& item) const;
};
