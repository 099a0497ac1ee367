#pragma once

#include <string>
#include <vector>

#include "data/hangar/ExtraAB.h"
#include "engine/ui/graphics/Image.h"
#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

/// A row of a plane's or a pilot's extra abilities: the bonus, whether it counts for all, and the level that opens
/// it. Told each new level, it plays its opening once, when that level is reached.
class AbilityRow : public Component {
public:
    /// The last level seen starts at the one given.
    void InitWithData(const ExtraAB& ability, int level);
    void CheckLevel(int level);

    bool IsOpen() const { return mHasAbility && mLevel >= mAbility.mActiveLv_; }

protected:
    /// The bonuses of that kind are to be added up again.
    virtual void MarkDirty() const {}

private:
    void OnStart() override;
    void PlayOpening();

    ExtraAB mAbility;
    bool mHasAbility = false;
    int mLastLv = 1;
    int mLevel = 1;

    View<Node> Bg_Type{this, "Bg_Type"};
    View<Text> Text_status{this, "Text_status"};
    View<Node> Status{this, "Status"};
    View<Image> Bg_Get{this, "Bg_Get"};
    View<Node> Icon_Get{this, "Icon_Get"};
    View<Node> Icon_Locked{this, "Icon_Locked"};
    View<Text> Text_UnlockLevel{this, "Text_UnlockLevel"};
};

/// One row for each ability, copied from the template row beside it, which stays hidden.
template <class Row, class Ability>
std::vector<Handle<Row>> CopyAbilityRows(Row& templateRow, const std::vector<Ability>& abilities, int level) {
    Node& original = templateRow.GetNode();
    original.SetActive(false);
    std::vector<Handle<Row>> rows;
    for (const Ability& ability : abilities) {
        const Handle<Node> copy = Instantiate(original, original.Parent());
        copy->SetActive(true);
        const auto row = copy->template GetComponent<Row>();
        row->InitWithData(ability, level);
        rows.push_back(row);
    }
    return rows;
}

/// A plane's extra ability in the plane upgrade window.
class Bg_StatusSAComponent final : public AbilityRow {
protected:
    void MarkDirty() const override;
};

/// A pilot's extra attribute in the pilot upgrade window.
class Bg_Pilot_StatusSAComponent final : public AbilityRow {
protected:
    void MarkDirty() const override;
};
