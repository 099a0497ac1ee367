#pragma once

#include <string>
#include <vector>

#include "framework/files/FrameworkData.h"

/// A named integer that scripted content and game logic share.
struct GameVariable {
    /// For the designers' own bookkeeping.
    enum class GameVariableType { eLocal = 0, eGloble = 1, eOther = 2 };

    GameVariable() = default;
    GameVariable(std::string name, int defaultValue, GameVariableType type)
        : mName_(std::move(name)), mDefaultValue_(defaultValue), mValue_(defaultValue), mType_(type) {}

    void ResetToDefaultValue() { mValue_ = mDefaultValue_; }
    void SetValue(int value) { mValue_ = value; }
    void ChangeValue(int by) { mValue_ += by; }
    int GetValue() const { return mValue_; }

    std::string mName_;
    int mDefaultValue_ = 0;
    int mValue_ = 0;
    GameVariableType mType_ = GameVariableType::eLocal;
    std::string mDescription_;
};

/// Declares the game variables, and holds their values while the game runs.
class GameVariablesAsset final : public FrameworkData<GameVariablesAsset> {
public:
    static constexpr std::string_view DataFileName = "GameVariablesData.asset";

    static std::shared_ptr<GameVariablesAsset> GetData() { return getData(); }
    /// Whether one of that name is declared.
    bool CheckVariableExist(const GameVariable& variable) const;

    std::vector<GameVariable> mDatas_;
};
