#pragma once

#include <functional>
#include <string_view>

#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "framework/windows/UI_WindowBase.h"

/// The question of a cell: one statement to call true or false. A right answer pays its reward through the server
/// and passes the cell; a wrong one sends the player into an elite battle on it, which it stays from then on.
class UI_Expedition_QA final : public UI_WindowBase {
public:
    static constexpr std::string_view kName = "UI_Expedition_QA";

    void Init() override;
    void ShowLog(std::string_view text) const;
    void ClearUIComponents() override {}

    void OnInit();
    void SetFAQErrorCallback(std::function<void()> callback) {
        if (callback) mFAQErrorCallback_ = std::move(callback);
    }
    bool Answer() const { return mAnswer_; }
    bool IsAnswered() const { return mIsClick_; }

    View<Text> Text_Q{this, "Text_Q"};
    View<Button> Btn_True{this, "Btn_True"};
    View<Node> Icon_RightT{this, "Icon_RightT"};
    View<Node> Icon_WrongT{this, "Icon_WrongT"};
    View<Button> Btn_False{this, "Btn_False"};
    View<Node> Icon_RightR{this, "Icon_RightR"};
    View<Node> Icon_WrongR{this, "Icon_WrongR"};
    View<Node> SkeletonView_npc_1{this, "SkeletonView_npc_1"};
    View<Node> SkeletonView_npc_1_en{this, "SkeletonView_npc_1_en"};

private:
    void OnDisposed() override;
    void Press(bool saidTrue);
    void OnGetReward();
    void OnError();
    Routine CloseWindow();

    bool mAnswer_ = false;
    bool mIsClick_ = false;
    std::function<void()> mFAQErrorCallback_;
};
