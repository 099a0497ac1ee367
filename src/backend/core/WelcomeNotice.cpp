/*
 * Builds a new notice of type 0 with a fixed greeting on each call.
 */
#include "backend/core/WelcomeNotice.h"

#include "protocol/common/Announcements.pb.h"

namespace backend {

Notice WelcomeNotice() {
    constexpr uint32_t kInformation = 0;
    Notice notice;
    notice.set_msg("Welcome to Contrail.");
    notice.set_type(kInformation);
    return notice;
}

}  // namespace backend
