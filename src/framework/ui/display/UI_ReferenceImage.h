#pragma once

#include <string>

#include "framework/Prelude.h"

/// Marks a picture that is only there to lay a window out against. It hides its node when the game runs.
class UI_ReferenceImage final : public Component {
public:
    const std::string& ReferenceImagePath() const { return m_ImagePath; }
    void ReferenceImagePath(std::string path) { LoadReferenceImage(std::move(path)); }
    void LoadReferenceImage(std::string path) { m_ImagePath = std::move(path); }

private:
    friend Reflect<UI_ReferenceImage>;

    void OnStart() override { GetNode().SetActive(false); }

    std::string m_ImagePath;
    Vec3 m_LastPos{-1.f, -1.f, 0.f};
    Vec2 m_LastSize{0.f};
};
