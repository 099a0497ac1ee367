#pragma once

#include <httplib.h>

#include <string>
#include <thread>

/// An HTTP server on a free loopback port. Add its routes, then call Start.
class TestHttpServer : public httplib::Server {
public:
    ~TestHttpServer() override { stop(); }

    void Start() {
        mPort_ = bind_to_any_port("127.0.0.1");
        set_keep_alive_max_count(1);
        mThread_ = std::jthread([this] { listen_after_bind(); });
        while (!is_running()) std::this_thread::yield();
    }
    std::string Url(const std::string& path = {}) const { return "http://127.0.0.1:" + std::to_string(mPort_) + path; }

private:
    int mPort_ = 0;
    std::jthread mThread_;
};
