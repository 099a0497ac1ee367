#pragma once

#include "data/loading/RecordAssets.h"
#include "engine/core/runtime/Routine.h"
#include "framework/json/Json.h"

class GameDataContainer;

enum class BaseItemType {
    eNone = -1,
    eItem,
    eEquipment,
    eSkill,
    eTimeLimitBox,
    ePlaneItem,
    ePilotItem,
    eCrystal,
    eCannon
};

/// Anything that the player can hold or be granted: a row of a table, and a count. Records have no id of their own, so
/// they are shared by pointer and never copied.
class BaseItemData : public RecordAssets, public std::enable_shared_from_this<BaseItemData> {
public:
    /// A goods key is the table times this, plus the row.
    static constexpr int kGoodsKeyTableFactor = 10000;

    /// The record of that row. Null for a table that has none or whose records are no T, and, with a warning, for a
    /// row that cannot be read.
    template <class T = BaseItemData>
    static std::shared_ptr<T> CreateBaseItem(int typeIndex, int dataIndex) {
        return std::static_pointer_cast<T>(Create(typeIndex, dataIndex, &IsA<T>));
    }
    /// The goods of a link: the record of that row with the count. Null for a negative row, and for a table whose
    /// records are not made here, such as the homeland's cannons. Planes, pilots, stage skills and timed boxes keep
    /// the count 1.
    static std::shared_ptr<BaseItemData> CreateCounted(int table, int row, int count);

    /// Restores what Visit wrote. Gives null for an object that lacks the base members, and throws for one that is
    /// neither an item nor equipment, or no T.
    template <class T>
    static void CreateByJsonObject(const Json& obj, std::shared_ptr<T>& v) {
        v = nullptr;
        v = std::static_pointer_cast<T>(Restore(obj, &IsA<T>));
    }

    static const GameDataContainer& GetTamriData();
    static const GameDataContainer& GetOrvelData();

    BaseItemData() = default;
    BaseItemData(const BaseItemData&) = delete;
    BaseItemData& operator=(const BaseItemData&) = delete;
    virtual ~BaseItemData() = default;

    virtual std::string ToString() const;
    /// "<goods key>:<count>"
    std::string ToGoodItemString() const;
    /// Builds the record from a row; throws as the tables do.
    virtual void Init(int typeIndex, int dataIndex);

    virtual void GetIcon(SpriteCallback callback) const { LoadSprite(mIconSpritePath_, std::move(callback)); }
    virtual void GetHDIcon(SpriteCallback callback) const { LoadSprite(mHDIconSpritePath_, std::move(callback)); }
    virtual void GetIconEN(SpriteCallback callback) const { LoadSprite(mIconSpriteENPath_, std::move(callback)); }
    virtual void GetIconBack(SpriteCallback callback) const { LoadSprite(mIconBackSpritePath_, std::move(callback)); }
    virtual void GetSkillBack(SpriteCallback callback) const {}
    /// Only waits a frame: Init has filled in everything.
    virtual engine::Routine LoadAsyncData();

    virtual bool IsRandomItem() const { return false; }
    /// One concrete record for a random item; any other record gives itself.
    virtual std::shared_ptr<BaseItemData> GetRandomItem(bool forceRefresh) { return shared_from_this(); }

    // In the current language.
    virtual std::string mName_() const;
    virtual std::string mDescription_() const;

    /// Writes the record into the object.
    virtual bool Visit(Json& obj) const;
    /// Rebuilds the record from its table and row, and then takes its own members from the object.
    virtual void LoadBy(const Json& obj);

    BaseItemType mBaseItemType_{};
    std::string mNameKey_;
    std::string mDescriptionKey_;
    /// The table's number, and the row.
    int mDataTypeIndex_ = 0;
    int mDataIndex_ = 0;
    int mCount_ = 1;
    std::string mIconSpritePath_;
    std::string mHDIconSpritePath_;
    std::string mIconSpriteENPath_;
    std::string mIconBackSpritePath_;
    /// Its price in the shop that takes battle experience.
    int mConsumeExpCount_ = 0;
    /// 0 if it was dropped in battle, 1 if it was bought there.
    int mDropType_ = 0;

private:
    using ClassTest = bool (*)(const BaseItemData&);

    template <class T>
    static bool IsA(const BaseItemData& record) {
        return dynamic_cast<const T*>(&record) != nullptr;
    }
    // Both are in ItemFactory.cpp, the one place that knows every kind of record.
    static std::shared_ptr<BaseItemData> Create(int typeIndex, int dataIndex, ClassTest isWanted);
    static std::shared_ptr<BaseItemData> Restore(const Json& obj, ClassTest isWanted);
};
