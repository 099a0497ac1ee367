#pragma once

#include <string_view>

#include "engine/ui/graphics/Image.h"

/// The picture of the signed-in social account, kept in the pictures' folder under the last part of its address. One
/// that is there is shown at once; one that is not is fetched, and its arrival fires "RefreshFbLogin".
void ShowSocialPicture(const engine::Handle<engine::Image>& image, std::string_view address);
/// Deletes the kept file of a picture that its account no longer uses.
void ForgetSocialPicture(std::string_view address);
