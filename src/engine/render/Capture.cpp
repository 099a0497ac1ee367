#include "engine/render/Capture.h"

#include "engine/core/runtime/System.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/OffscreenContext.h"

namespace engine {
namespace {

class OffscreenView final : public System {
public:
    ~OffscreenView() override { mContext_.MakeCurrent(); }

    Bitmap Capture() {
        mContext_.MakeCurrent();
        mFrame_.Build();
        return mDevice_.DrawToBitmap(mFrame_);
    }

private:
    OffscreenContext mContext_;
    GlDevice mDevice_;
    Frame mFrame_;
};

}  // namespace

Bitmap CaptureScreen() {
    return Use<OffscreenView>().Capture();
}

}  // namespace engine
