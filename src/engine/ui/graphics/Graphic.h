#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/ui/canvas/Widget.h"
#include "engine/ui/graphics/UiMesh.h"

namespace engine {

class Material;
class MeshModifier;

/// A widget that is seen and that the pointer can hit. Its mesh is kept until something marks it dirty, and is then
/// built once, after the frame's layout, with or without a window. Switched off and on again, it keeps the mesh unless
/// its rectangle or its modifiers changed meanwhile.
class Graphic : public Widget {
public:
    Color GetColor() const { return mColor_; }
    void SetColor(Color color) { ChangeMesh(mColor_, color); }
    void SetAlpha(float alpha) { SetColor(mColor_.WithAlpha(alpha)); }
    /// Multiplies the colour when drawing, with no new mesh. Controls show their state with it.
    Color Tint() const { return mTint_; }
    void SetTint(Color tint) { mTint_ = tint; }

    /// Null for the ordinary look.
    const std::shared_ptr<Material>& GetMaterial() const { return mMaterial_; }
    void SetMaterial(std::shared_ptr<Material> material) { mMaterial_ = std::move(material); }
    /// What it is drawn with; for a subclass whose ordinary look needs a material.
    virtual const Material* DrawMaterial() const { return mMaterial_.get(); }

    /// Whether the pointer stops at this graphic, however transparent it is.
    bool IsHitTarget() const { return mHitTarget_; }
    void SetHitTarget(bool hitTarget) { mHitTarget_ = hitTarget; }
    /// The rectangle grown by the hit margin, in the node's space.
    Rect HitArea() const;

    void MarkMeshDirty();
    /// For a modifier on the node that has been switched on or added: builds again unless the mesh already has it.
    void CheckModifiers();
    /// Builds it first if it is dirty.
    const UiMesh& GetMesh();
    /// As it was last built; drawing uses this, since it must run no game code.
    const UiMesh& BuiltMesh() const { return mMesh_; }
    /// Whether building the mesh does more than make the graphic's looks, as placing pictures over a text's words or
    /// laying another node out again does: a run that nobody sees builds only those meshes.
    bool MeshHasEffects();

protected:
    /// Sets a field that the mesh depends on; true if that changed it.
    template <class T>
    bool ChangeMesh(T& field, T value) {
        if (field == value) return false;
        field = std::move(value);
        MarkMeshDirty();
        return true;
    }

    /// Fills the empty mesh, in GetColor(). By default the rectangle is filled.
    virtual void BuildMesh(UiMesh& mesh);
    /// For a subclass whose BuildMesh does more than fill the mesh.
    virtual bool BuildsMoreThanMesh() const { return false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnRectChanged() override;

private:
    friend Reflect<Graphic>;

    struct AppliedModifier {
        Handle<MeshModifier> modifier;
        bool enabled = false;
    };

    /// Whether the rectangle and the modifiers are still those that the mesh was built with. Neither change is told
    /// to a graphic that is switched off.
    bool MeshStillFits() const;
    /// The node's modifiers, found again only when its components have changed.
    std::vector<AppliedModifier>& Modifiers();

    Color mColor_;
    std::shared_ptr<Material> mMaterial_;
    bool mHitTarget_ = true;
    Insets mHitMargin_;

    Color mTint_;
    UiMesh mMesh_;
    bool mMeshDirty_ = true;
    Rect mMeshRect_;
    std::vector<AppliedModifier> mModifiers_;
    /// The node's components' version when the modifiers were found.
    std::optional<uint32_t> mModifiersVersion_;
};

}  // namespace engine
