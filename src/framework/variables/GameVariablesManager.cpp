/*
 * Keeps an index from names to the variables inside the loaded asset, together with a chain of
 * callbacks for each watched name. The start hook loads the asset, drops old callbacks, resets the
 * values and fills the index. Every change by name goes through SetVariableValue, which stores
 * first and then calls back.
 */
#include "framework/variables/GameVariablesManager.h"

#include "engine/core/runtime/StartHook.h"

void GameVariablesManager::RuntimeInitWhenEngineStart() {
    GetInstance()->InitWhenEngineStart();
}

void GameVariablesManager::InitWhenEngineStart() {
    mSrcData_ = GameVariablesAsset::GetData();
    // Callbacks registered before this point are lost, so listeners have to register after it.
    UnRegisterAllVariableChangedCallback();
    InitData();
}

void GameVariablesManager::InitData() {
    if (!mSrcData_) return;
    ResetAllVariableValue();
    // Each pointer aims into the asset's list but shares ownership of the whole asset, so a
    // variable handed out keeps the asset alive. Adding to or removing from the list afterwards
    // can leave these pointers dangling. Of two variables with the same name, the later one wins.
    for (GameVariable& variable : mSrcData_->mDatas_) mDataDic_[variable.mName_] = {mSrcData_, &variable};
}

bool GameVariablesManager::SetVariableValue(const std::string& name, int value) {
    const auto variable = GetGameVariable(name);
    if (!variable) return false;
    variable->SetValue(value);
    // The value is already stored, so a callback that reads the variable gets the new one.
    if (const auto* callbacks = mDataChangedActionDic_.TryGet(name)) callbacks->CallAll(variable->mName_, value);
    return true;
}

bool GameVariablesManager::ChangeVariableValue(const std::string& name, int by) {
    // An unknown name reads as 0 here, but the set then fails and nothing is stored.
    return SetVariableValue(name, GetVariableValue(name) + by);
}

int GameVariablesManager::GetVariableValue(const std::string& name) const {
    const auto variable = GetGameVariable(name);
    return variable ? variable->GetValue() : 0;
}

std::shared_ptr<GameVariable> GameVariablesManager::GetGameVariable(const std::string& name) const {
    const auto* variable = mDataDic_.TryGet(name);
    return variable ? *variable : nullptr;
}

void GameVariablesManager::ResetAllVariableValue() {
    if (!mSrcData_) return;
    for (GameVariable& variable : mSrcData_->mDatas_) variable.ResetToDefaultValue();
}

ListenerId GameVariablesManager::RegisterVariableChangedCallback(const std::string& name, ChangedCallback callback,
                                                                 const Object* owner) {
    // The name need not be declared; a chain is made for it on first use.
    return mDataChangedActionDic_[name].Add(std::move(callback), owner);
}

void GameVariablesManager::UnRegisterVariableChangedCallback(const std::string& name, ListenerId callback) {
    auto* callbacks = mDataChangedActionDic_.TryGet(name);
    if (!callbacks) return;
    callbacks->Remove(callback);
    // The entry goes along with its last callback, so no empty chains are left behind by this
    // method.
    if (callback == ListenerId::eNone || callbacks->IsEmpty()) mDataChangedActionDic_.erase(name);
}

REGISTER_START_HOOK(eAfterFirstScene, GameVariablesManager::RuntimeInitWhenEngineStart);
