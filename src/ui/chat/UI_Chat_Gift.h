#pragma once

#include <string_view>
#include <vector>

#include "chat/VTChatManager.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"
#include "protocol/http/Draws.pb.h"

/// One receiver of a red envelope: their name and gems, the player's own line marked.
class Bg_ChatGift_ItemSAComponent final : public Component {
public:
    static constexpr std::string_view NAME = "Bg_ChatGift_ItemSAComponent";

    View<Node> Bg_ChatGift_Me{this, "Bg_ChatGift_Me"};
    View<Text> Text_Name{this, "Text_Name"};
    View<Text> Text_GemNum{this, "Text_GemNum"};
};

/// A red envelope of the chat, tapped: how many of its shares are taken, and who took what. A share just won is
/// shown, and granted, in the got-items pop-up first.
class UI_Chat_Gift final : public UI_WindowBase {
public:
    static constexpr std::string_view NAME = "UI_Chat_Gift";

    /// `isGeted` when nothing new was won: the envelope was empty, or the player's share was taken before.
    void InitData(VTChatManager::ChatGiftType type, int diamonds, std::vector<RedEnvelopePlayerInfo> receivers,
                  RedEnvelopeInfo envelope, bool isGeted);
    void Init() override;
    void ShowLog(std::string_view text) const;

    VTChatManager::ChatGiftType mChatGiftType_ = VTChatManager::ChatGiftType::eLuckyGift;
    int mGetDiamondNumber_ = 0;
    std::vector<RedEnvelopePlayerInfo> mRedEnvelopePlayerInfoList_;
    RedEnvelopeInfo mRedEnvelopeInfo_;
    bool mIsGeted = true;

    View<Node> Text_Title_OuHuang{this, "Text_Title_OuHuang"};
    View<Node> Text_Title_HaoQi{this, "Text_Title_HaoQi"};
    View<Text> Text_ClaimedNum{this, "Text_ClaimedNum"};
    View<Node> Bg_ChatGift_List{this, "Bg_ChatGift_List"};
    View<Node> Viewport{this, "Viewport"};
    View<Bg_ChatGift_ItemSAComponent> Bg_ChatGift_Item{this, "Bg_ChatGift_Item"};
    View<Button> Btn_Close{this, "Btn_Close"};

private:
    void FitPanelToRows();
};
