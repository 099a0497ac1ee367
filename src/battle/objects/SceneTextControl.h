#pragma once

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// The label of a number or a word that floats over the battle.
class SceneTextControl final : public Component {
public:
    Handle<Text> GetTextCom() const { return mTextCom_; }
    void SetText(std::string text) { mTextCom_->SetText(std::move(text)); }
    void SetText(int number) { SetText(ToText(number)); }

private:
    friend Reflect<SceneTextControl>;

    void OnCreate() override;

    /// The node's own, unless it is set.
    Handle<Text> mTextCom_;
};
