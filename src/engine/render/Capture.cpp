#include "engine/render/Capture.h"

#include <memory>
#include <stdexcept>
#include <tuple>

#include "engine/core/runtime/System.h"
#include "engine/render/gl/GlDevice.h"
#include "engine/render/gl/OffscreenContext.h"

namespace engine {
namespace {

class OffscreenView final : public System {
public:
    ~OffscreenView() override {
        // Without a context of its own, the device would delete another's objects that have the same names.
        if (!mContext_.MakeCurrent()) std::ignore = mDevice_.release();
    }

    Bitmap Capture() {
        if (!mContext_.MakeCurrent()) throw std::runtime_error("cannot draw off screen: its context is taken");
        mFrame_.Build();
        Bitmap picture = mDevice_->DrawToBitmap(mFrame_);
        mContext_.Release();
        return picture;
    }

private:
    OffscreenContext mContext_;
    std::unique_ptr<GlDevice> mDevice_ = std::make_unique<GlDevice>();
    Frame mFrame_;
};

}  // namespace

Bitmap CaptureScreen() {
    return Use<OffscreenView>().Capture();
}

}  // namespace engine
