/*
 * Shows a platform's grade frame and puts its picture under Display. SetData looks up the
 * catalogue entry by the platform's index, switches the frames, then loads the picture either at
 * once or in a routine; both ways end in Place. The second component only registers the same
 * elements and has no logic of its own.
 */
#include "ui/widgets/homeland/Platform_ViewSAComponent.h"

#include "data/homeland/HomelandPlatformData.h"
#include "engine/assets/Assets.h"
#include "engine/core/data/Register.h"
#include "game/flow/stage/BattleStart.h"
#include "game/modes/homeland/HomelandRecords.h"
#include "game/sync/catalogues/HomelandCatalogue.h"
#include "services/bundles/BundleContainer.h"

void Platform_ViewSAComponent::SetData(std::shared_ptr<HL_PlatformData> platform, bool inSteps) {
    GetNode().SetActive(true);
    mHLPlatformData_ = std::move(platform);
    mHomelandPlatformData_ = mHLPlatformData_
                                 ? Running<HomelandCatalogue>().GetHomelandPlatformData(mHLPlatformData_->mDataIndex_)
                                 : nullptr;
    // Frames and grades are paired by position: eBlue is entry 2 in both, so only Bg_PlatformTypeA
    // shows. A missing entry or a grade outside the list hides all five.
    const View<Node>* frames[] = {&Bg_PlatformTypeC, &Bg_PlatformTypeB, &Bg_PlatformTypeA, &Bg_PlatformTypeS,
                                  &Bg_PlatformTypeSS};
    constexpr QualityType kGrades[] = {QualityType::eWhite, QualityType::eGreen, QualityType::eBlue,
                                       QualityType::ePurple, QualityType::eOrange};
    for (int i = 0; i < 5; ++i)
        frames[i]->SetActive(mHomelandPlatformData_ && mHomelandPlatformData_->mQualityType_ == kGrades[i]);
    if (!mHomelandPlatformData_ || mHomelandPlatformData_->mIconPath_.empty()) return;
    // A copy, so that the routine keeps its path even if a later SetData replaces the platform
    // data.
    const std::string path = mHomelandPlatformData_->mIconPath_;
    const auto container = Manager<BattleStart>().bundleContainer;
    if (!inSteps) {
        Handle<Node> prefab = container ? container->LoadGameObject(path) : Handle<Node>();
        // The pictures that the game carries itself are found without the bundle.
        if (!prefab) prefab = Assets::LoadPrefab(path);
        Place(prefab);
        return;
    }
    StartRoutine([this, container, path]() -> Routine {
        Handle<Node> prefab;
        // The callback writes into the routine's own local, which lives on while the routine
        // waits. If nothing was delivered, the fallback below is tried.
        if (container) co_await container->LoadSceneObjectAsync(path, [&](Handle<Node> done) { prefab = done; });
        if (!prefab) prefab = Assets::LoadPrefab(path);
        Place(prefab);
    });
}

// Without a prefab or a Display the frame simply stays without a picture.
void Platform_ViewSAComponent::Place(const Handle<Node>& prefab) {
    if (!prefab || !Display) return;
    Instantiate(*prefab, Display.Get())->SetLocalPosition(Vec3(0.f));
}

REGISTER_CLASS(Platform_ViewSAComponent, Component);
REGISTER_CLASS(Item_HLPlatformSAComponent, Component);
