#pragma once

#include "framework/Prelude.h"

class HL_InitialCheckObject;

/// The root of the homeland's hub model: passes touches on to the things on it, and highlights those with news.
class HL_InitialData final : public Component {
public:
    enum class CheckObjectType { eBattlePass, eDefenseLog, eRankRewards, eBox };

    /// The defence log has no highlight.
    void ShowOrHideEffectByType(CheckObjectType type, bool show);

    OrderedMap<CheckObjectType, Handle<HL_InitialCheckObject>> mCheckObjectDic_;
    /// The template of one line of the defence log.
    Handle<Node> Info_Line;
    Handle<Node> BP_Effect_, Rank_Effect_, Reward_Effect_;

private:
    void Update() override;
};

/// A thing on the hub model that can be touched. Its collider lies on layer 19.
class HL_InitialCheckObject final : public Component {
public:
    Event<> mTouchEvent_;
    HL_InitialData::CheckObjectType mType_{};
};
