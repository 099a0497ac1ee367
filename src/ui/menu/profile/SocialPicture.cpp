/*
 * Shows and deletes social pictures kept as local files, whose paths TopMenu derives from the
 * address; an address without a path is ignored.
 */
#include "ui/menu/profile/SocialPicture.h"

#include <filesystem>

#include "game/Facets.h"
#include "game/session/SessionServices.h"
#include "ui/widgets/kit/TopMenu.h"

namespace {

std::optional<std::filesystem::path> FileOf(std::string_view address) {
    return TopMenu::FbImagePath(address);
}

}  // namespace

void ShowSocialPicture(const Handle<Image>& image, std::string_view address) {
    if (!HasManager()) return;
    const std::optional<std::filesystem::path> file = FileOf(address);
    if (!file) return;
    std::error_code error;
    // The error code overload does not throw, so a path that cannot be examined is treated as
    // absent and fetched.
    if (!std::filesystem::is_regular_file(*file, error))
        return Manager<SessionServices>().DownLoadFbImage(std::string(address), *file);
    // A kept file that fails to load costs only a warning, and the image stays as it was.
    try {
        if (const auto sprite = SessionServices::GetDownLoadSprite(*file); sprite && image) image->SetSprite(sprite);
    } catch (const std::exception& failure) {
        Log::Warning("the social picture cannot be shown: {}", failure.what());
    }
}

void ForgetSocialPicture(std::string_view address) {
    const std::optional<std::filesystem::path> file = FileOf(address);
    if (!file) return;
    std::error_code error;
    std::filesystem::remove(*file, error);
}
