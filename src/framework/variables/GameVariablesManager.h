#pragma once

#include <memory>
#include <string>

#include "framework/events/ListenerChain.h"
#include "framework/singletons/Singleton.h"
#include "framework/variables/GameVariablesAsset.h"

/// Reads, sets and watches the game variables by name. They are never saved, and exist once the first scene is
/// loaded. An unknown name gives false, 0 or null.
class GameVariablesManager final : public Singleton<GameVariablesManager> {
public:
    using ChangedCallback = std::function<void(const std::string& name, int value)>;

    static void RuntimeInitWhenEngineStart();
    void InitWhenEngineStart();
    void InitData();

    /// These two call the callbacks even when the value stays the same.
    bool SetVariableValue(const std::string& name, int value);
    bool ChangeVariableValue(const std::string& name, int by);
    int GetVariableValue(const std::string& name) const;
    std::shared_ptr<GameVariable> GetGameVariable(const std::string& name) const;

    /// Calls no callback.
    void ResetAllVariableValue();
    void Reset() { ResetAllVariableValue(); }

    /// With an owner, the callback ends with it.
    ListenerId RegisterVariableChangedCallback(const std::string& name, ChangedCallback callback,
                                               const Object* owner = nullptr);
    /// Without an id, all callbacks of the name.
    void UnRegisterVariableChangedCallback(const std::string& name, ListenerId callback = ListenerId::eNone);
    void UnRegisterAllVariableChangedCallback() { mDataChangedActionDic_.clear(); }

private:
    std::shared_ptr<GameVariablesAsset> mSrcData_;
    OrderedMap<std::string, std::shared_ptr<GameVariable>> mDataDic_;
    OrderedMap<std::string, ListenerChain<const std::string&, int>> mDataChangedActionDic_;
};
