#pragma once

#include <memory>

#include "engine/ui/controls/Button.h"
#include "engine/ui/graphics/Image.h"
#include "framework/Prelude.h"

class BaseEquipmentData;
class StageSkill;
class UI_Handbook;

/// The picture of a piece of the handbook: its frames, its slot's mark, its suit and, when it was never held, a lock.
class Handbook_Desc_Equip_ItemSAComponent : public Component {
public:
    void Init(const std::shared_ptr<BaseEquipmentData>& data, bool isOwned);

    View<Image> Icon_Item{this, "Icon_Item"};
    View<Image> SrcType{this, "SrcType"};
    View<Image> Bg_EquipType{this, "Bg_EquipType"};
    View<Image> Icon_EquipType{this, "Icon_EquipType"};
    View<Image> Bg_SuitType{this, "Bg_SuitType"};
    View<Image> Icon_SuitType{this, "Bg_SuitType/Icon_SuitType"};
    View<Node> Bg_Lock{this, "Bg_Lock"};

protected:
    void Draw(const BaseEquipmentData& data);
};

/// A piece in the handbook's list; a tap shows its description beside it.
class Handbook_Equip_ItemSAComponent final : public Handbook_Desc_Equip_ItemSAComponent {
public:
    void Init(const std::shared_ptr<BaseEquipmentData>& data, bool isOwned, Handle<UI_Handbook> window);

    View<Button> mButton{this, "."};

private:
    void OnStart() override;

    std::shared_ptr<BaseEquipmentData> mData;
    bool mIsOwned = false;
    Handle<UI_Handbook> mWindow;
};

/// The picture of a stage skill of the handbook, with the plus of its improved version.
class Handbook_Desc_Skill_ItemSAComponent : public Component {
public:
    void Init(const std::shared_ptr<StageSkill>& data, bool isOwned);

    View<Image> Icon_Skill{this, "Icon_Skill"};
    View<Node> Bg_SkillPlus{this, "Bg_SkillPlus"};
    View<Node> Bg_Lock{this, "Bg_Lock"};
};

/// A stage skill in the handbook's list; a tap shows its description beside it.
class Handbook_Skill_ItemSAComponent final : public Handbook_Desc_Skill_ItemSAComponent {
public:
    void Init(const std::shared_ptr<StageSkill>& data, bool isOwned, Handle<UI_Handbook> window);

    View<Button> mButton{this, "."};

private:
    void OnStart() override;

    std::shared_ptr<StageSkill> mData;
    bool mIsOwned = false;
    Handle<UI_Handbook> mWindow;
};
