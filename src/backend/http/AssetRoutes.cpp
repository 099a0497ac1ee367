// The download server of the bundles: the manifest and the bundle files that the build wrote, by their names alone.

#include <httplib.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>

#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"

namespace backend {
namespace {

constexpr size_t kPieceBytes = 64 << 10;

/// A file name that the build writes: no folder, no leading dot.
bool IsBundleFile(const std::string& name) {
    if (name.empty() || name.front() == '.') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '-';
    });
}

}  // namespace

void AddAssetRoutes(HttpGate& server, const HttpContext& context) {
    // The client may put its application id and asset version before the name: only the last piece counts.
    // A HEAD request is served by the same handler, without the body, but with its Content-Length.
    server.Get(
        R"(/assets/(?:[^/]+/)*([^/]+))", [context](const httplib::Request& request, httplib::Response& response) {
            const std::string name = request.matches[1];
            auto stream = std::make_shared<std::ifstream>();
            if (IsBundleFile(name)) stream->open(context.downloads / name, std::ios::binary | std::ios::ate);
            if (!stream->is_open()) {
                response.status = 404;
                return;
            }
            const auto size = static_cast<size_t>(stream->tellg());
            response.set_header("Accept-Ranges", "none");
            // Read a piece at a time as the client takes it, so that a link holds no more than a piece of a
            // bundle of megabytes, however slowly it reads.
            response.set_content_provider(
                size, "application/octet-stream", [stream](size_t offset, size_t length, httplib::DataSink& sink) {
                    std::array<char, kPieceBytes> piece{};
                    stream->seekg(static_cast<std::streamoff>(offset));
                    stream->read(piece.data(), static_cast<std::streamsize>(std::min(length, piece.size())));
                    const auto got = static_cast<size_t>(stream->gcount());
                    return got > 0 && sink.write(piece.data(), got);
                });
        });
}

}  // namespace backend
