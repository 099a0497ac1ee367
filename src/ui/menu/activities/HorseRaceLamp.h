#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/text/Text.h"
#include "framework/Prelude.h"

class HorseRaceLampInfo;

/// Scrolls the server's notices through a one-line strip from right to left, one at a time, each a number of passes
/// with a pause after every pass, for as long as the strip exists.
class HorseRaceLamp final : public Component {
public:
    void InitData(std::shared_ptr<HorseRaceLampInfo> data) { mData_ = std::move(data); }
    /// Takes the stored notice's messages again, from the first.
    void RefreshData();

    /// The message now scrolling, or the next one.
    int Index() const { return mIndex_; }
    bool IsIdle() const { return mIsRefresh_; }

    std::shared_ptr<HorseRaceLampInfo> mData_;
    std::vector<std::string> mMsgData_;
    Handle<Text> mPmdText_;
    int mIndex_ = 0;
    /// Anchored x at which a pass starts; it ends when the text's right edge reaches mEndX_.
    float mBeginX_ = 0.f;
    float mEndX_ = 0.f;
    /// Layout units a second.
    float mSpeed_ = 100.f;
    int mLoop_ = 1;
    /// Seconds after each pass.
    float mIntervalTime_ = 0.f;
    int mChangeLoop_ = 0;
    bool mIsRefresh_ = false;

private:
    void OnStart() override;
    void Update() override;
    void CopyMessages();
};
