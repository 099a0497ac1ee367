#include "battle/map/generator/LoopMapEnemyGenerateSystem.h"

#include "battle/map/generator/EnemyPlaceHolder.h"
#include "engine/core/data/Register.h"
#include "engine/core/scene/Scenes.h"

Handle<LoopMapEnemyGenerateSystem> LoopMapEnemyGenerateSystem::Current() {
    if (*sCurrent_) return *sCurrent_;
    constexpr const char* kName = "LoopMapEnemyGenerateSystem";
    const Handle<Node> found = Scenes::Find(kName);
    return *sCurrent_ = (found ? found : Node::Create(kName))->GetOrAddComponent<LoopMapEnemyGenerateSystem>();
}

bool LoopMapEnemyGenerateSystem::Add(Handle<EnemyPlaceHolder> holder) {
    if (std::ranges::count(mPlaceHolderList, holder) > 0) return false;
    mPlaceHolderList.push_back(holder);
    mIsPlaceHolderListDirty = true;
    return true;
}

bool LoopMapEnemyGenerateSystem::Remove(Handle<EnemyPlaceHolder> holder) {
    if (std::erase(mPlaceHolderList, holder) > 0 && mPlaceHolderList.empty()) Clean();
    return false;
}

void LoopMapEnemyGenerateSystem::DestroyAllActiveEnemies() {
    for (RunningGenerator& generator : mRunningGenerators) generator.DestoryAllActivePlaceHolders();
}

void LoopMapEnemyGenerateSystem::Update() {
    // A map that is rebuilt takes its placeholders with it.
    const bool lostAny = std::erase_if(mPlaceHolderList, [](const auto& holder) { return !holder; }) > 0;
    if (std::exchange(mIsPlaceHolderListDirty, false) || lostAny) ReloadGenerateData();
    for (RunningGenerator& generator : mRunningGenerators) generator.Update();
}

void LoopMapEnemyGenerateSystem::ReloadGenerateData() {
    OrderedMap<std::shared_ptr<LoopMapEnemyGenerateAsset>, RunningGenerator::Holders> groups;
    for (const auto& holder : mPlaceHolderList) {
        if (holder->mLoopMapEnemyGenerateAsset) groups[holder->mLoopMapEnemyGenerateAsset].push_back(holder);
    }
    Clean();
    for (auto& [asset, holders] : groups) mRunningGenerators.emplace_back(asset, std::move(holders));
}

REGISTER_CLASS(LoopMapEnemyGenerateSystem, Component);
