#include "backend/http/HttpServer.h"

#include "backend/http/HttpGate.h"
#include "backend/http/HttpRoutes.h"

namespace backend {
namespace {

constexpr size_t kMaxBodyBytes = 1 << 20;

}  // namespace

HttpServer::HttpServer(Service& service, const ServerKeys& keys, std::filesystem::path downloads,
                       const std::string& address, int port, const ChatService* chat)
    : mServer_(std::make_unique<HttpGate>()), mAddress_(address) {
    mServer_->set_payload_max_length(kMaxBodyBytes);
    mPort_ = port == 0 ? mServer_->bind_to_any_port(address) : (mServer_->bind_to_port(address, port) ? port : -1);
    if (mPort_ <= 0) throw std::runtime_error("the HTTP back end cannot listen");

    const HttpContext context{service, keys, std::move(downloads), Root(), chat};
    AddBackEndRoutes(*mServer_, context);
    AddAssetRoutes(*mServer_, context);
    AddRankingRoutes(*mServer_, context);
    AddChatRoutes(*mServer_, context);
    mThread_ = std::thread([this] {
        mServer_->listen_after_bind();
        mListenEnded_ = true;
    });
    // A stop that comes before the listening loop has begun is lost, and the loop would then never end: so the server
    // is not handed out until it listens.
    while (!mServer_->is_running() && !mListenEnded_) std::this_thread::yield();
}

HttpServer::~HttpServer() {
    mServer_->stop();
    mServer_->CloseLinks();
    if (mThread_.joinable()) mThread_.join();
}

std::string HttpServer::Root() const {
    const bool v6 = mAddress_.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + mAddress_ + "]" : mAddress_) + ":" + std::to_string(mPort_);
}

}  // namespace backend
