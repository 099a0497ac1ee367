// The download server of the bundles: the manifest and the bundle files that the build wrote, by their names alone.

#include <httplib.h>

#include <fstream>
#include <sstream>

#include "backend/http/HttpRoutes.h"

namespace backend {
namespace {

/// A file name that the build writes: no folder, no leading dot.
bool IsBundleFile(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
}

}  // namespace

void AddAssetRoutes(httplib::Server& server, const HttpContext& context) {
    // The client may put its application id and asset version before the name: only the last piece counts.
    // A HEAD request is served by the same handler, without the body, but with its Content-Length.
    server.Get(R"(/assets/(?:[^/]+/)*([^/]+))",
               [context](const httplib::Request& request, httplib::Response& response) {
                   const std::string name = request.matches[1];
                   std::ifstream stream;
                   if (IsBundleFile(name)) stream.open(context.downloads / name, std::ios::binary);
                   if (!stream.is_open()) {
                       response.status = 404;
                       return;
                   }
                   std::stringstream bytes;
                   bytes << stream.rdbuf();
                   response.set_header("Accept-Ranges", "none");
                   response.set_content(std::move(bytes).str(), "application/octet-stream");
               });
}

}  // namespace backend
