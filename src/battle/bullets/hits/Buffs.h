#pragma once

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

/// The kinds of buff. They convert to int, which is how creators and effectors are keyed.
struct BufType {
    enum : int {
        eNone,
        eFire,
        eIce,
        eElectric,
        ePoison,
        /// Makes an area hit around the struck object, and no effector.
        eZoneDamage,
        ePoison2,
        eFireFromEquip,
        eIceFromEquip,
        eElectricFromEquip,
        ePoisonFromEquip,
        /// Becomes fire, ice, electric or poison at random.
        eRandBuf,
    };
};

/// What an attacker hands on to the objects that it damages.
struct BufCreator {
    int mType_ = BufType::eNone;
    /// Damage at each tick.
    float mAttackValue_ = 0.f;
    /// For poisons, the fraction added to the damage that the target takes.
    float mAttackChangeValue_ = 0.f;
    float mEffectHoldTime_ = 0.f;
    float mEffectTriggerDamageInterval_ = 0.f;
    /// The row of the effect table that the buff was made from, or 0.
    int mExIndex_ = 0;
};

/// A buff that is running on an object.
struct BufEffector {
    static BufEffector InitBy(const BufCreator& creator) {
        return {.mType_ = creator.mType_,
                .mAttackValue_ = creator.mAttackValue_,
                .mAttackChangeValue_ = creator.mAttackChangeValue_,
                .mEffectHoldTime_ = creator.mEffectHoldTime_,
                .mEffectTriggerDamageInterval_ = creator.mEffectTriggerDamageInterval_,
                .mExIndex_ = creator.mExIndex_};
    }

    int mType_ = BufType::eNone;
    /// Seconds since the last tick.
    float mTimer_ = 0.f;
    float mAttackValue_ = 0.f;
    float mAttackChangeValue_ = 0.f;
    float mEffectHoldTime_ = 0.f;
    float mEffectTriggerDamageInterval_ = 0.f;
    int mExIndex_ = 0;
};

/// Buffs by kind, in the order of their coming. It is a flat list that keeps its room when it is emptied, so a pooled
/// bullet takes its emitter's buffs without allocating.
template <class Buff>
class BuffMap {
public:
    using Entry = std::pair<int, Buff>;

    auto begin() const { return mEntries_.begin(); }
    auto end() const { return mEntries_.end(); }
    int Count() const { return static_cast<int>(mEntries_.size()); }
    bool Has(int type) const { return std::ranges::find(mEntries_, type, &Entry::first) != end(); }
    /// Throws std::out_of_range.
    const Buff& At(int type) const {
        const auto found = std::ranges::find(mEntries_, type, &Entry::first);
        if (found == end()) throw std::out_of_range("there is no buff of that kind");
        return found->second;
    }

    void Set(int type, const Buff& buff) {
        const auto found = std::ranges::find(mEntries_, type, &Entry::first);
        if (found == mEntries_.end()) {
            mEntries_.emplace_back(type, buff);
        } else {
            found->second = buff;
        }
    }
    /// Takes those of the other's buffs whose kind is missing here.
    void Merge(const BuffMap& other) {
        for (const Entry& entry : other) {
            if (!Has(entry.first)) mEntries_.push_back(entry);
        }
    }
    void Remove(int type) {
        std::erase_if(mEntries_, [type](const Entry& entry) { return entry.first == type; });
    }
    void Clear() { mEntries_.clear(); }

private:
    std::vector<Entry> mEntries_;
};
