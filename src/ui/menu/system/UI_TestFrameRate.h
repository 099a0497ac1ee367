#pragma once

#include <vector>

#include "engine/ui/controls/Button.h"
#include "engine/ui/controls/Toggle.h"
#include "engine/ui/text/InputField.h"
#include "framework/Prelude.h"

class BulletEmitter;

/// A developer's panel for measuring the frame rate under load: it moves out of the way, sets how many bullets an
/// emitter fires at once, places copies of a test enemy where the screen is tapped, and switches their AI.
class UI_TestFrameRate final : public Component {
public:
    Handle<Node> mPlaneRT_;
    Handle<Button> mChangeUIVisbleBtn_;
    Handle<InputField> mEmitNumberIF_;
    Handle<Button> mChangeEmitNumberBtn_;
    Handle<Toggle> mAddEnemy_;
    Handle<Toggle> mFaceToHero_;
    Handle<Node> mEnemy_;
    Handle<BulletEmitter> mBulletEmitter_;
    std::vector<Handle<Node>> mEnemyList_;

private:
    void OnStart() override;
    void Update() override;
    void MovePanel();
    void ChangeEmitNumber();
    void SwitchAi(bool on);
};
