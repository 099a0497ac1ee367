#pragma once

#include <memory>

#include "framework/Prelude.h"

struct HL_PlatformData;
struct HomelandPlatformData;

/// A platform's picture in its grade's frame, inside a window or a list row. Each platform wants a view of its own:
/// the view adds the picture and never takes an old one away.
class Platform_ViewSAComponent final : public Component {
public:
    /// With `inSteps`, the picture comes from the bundle over the next frames.
    void SetData(std::shared_ptr<HL_PlatformData> platform, bool inSteps);

    View<Node> Display{this, "Display"};
    View<Node> Bg_PlatformTypeC{this, "Bg_PlatformTypeC"};
    View<Node> Bg_PlatformTypeB{this, "Bg_PlatformTypeB"};
    View<Node> Bg_PlatformTypeA{this, "Bg_PlatformTypeA"};
    View<Node> Bg_PlatformTypeS{this, "Bg_PlatformTypeS"};
    View<Node> Bg_PlatformTypeSS{this, "Bg_PlatformTypeSS"};

    std::shared_ptr<HL_PlatformData> mHLPlatformData_;
    std::shared_ptr<HomelandPlatformData> mHomelandPlatformData_;

private:
    void Place(const Handle<Node>& prefab);
};

/// The same elements, bound for windows that draw them themselves.
class Item_HLPlatformSAComponent final : public Component {
public:
    View<Node> Display{this, "Display"};
    View<Node> Bg_PlatformTypeC{this, "Bg_PlatformTypeC"};
    View<Node> Bg_PlatformTypeB{this, "Bg_PlatformTypeB"};
    View<Node> Bg_PlatformTypeA{this, "Bg_PlatformTypeA"};
    View<Node> Bg_PlatformTypeS{this, "Bg_PlatformTypeS"};
    View<Node> Bg_PlatformTypeSS{this, "Bg_PlatformTypeSS"};
};
