#pragma once

#include <doctest/doctest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Folders.h"

extern char** environ;

/// contrail-server in a process of its own, on a temporary folder. It is ended when the test ends, or when the test's
/// process dies; it ends its broker itself. `environment` holds "NAME=value" words that it gets beside, and before,
/// those of the test.
class ServerProcess {
public:
    explicit ServerProcess(const std::filesystem::path& folder, const std::vector<std::string>& options = {},
                           std::vector<std::string> environment = {}) {
        const std::filesystem::path install = engine::InstallFolder();
        const std::string program = (install / "bin" / "contrail-server").string();
        const std::string assets = (install / "assets").string();
        const std::string data = (folder / "data").string();
        const std::string settings = (folder / "client.json").string();
        std::vector<char*> envp;
        for (std::string& word : environment) envp.push_back(word.data());
        for (char** word = environ; *word != nullptr; ++word) envp.push_back(*word);
        envp.push_back(nullptr);
        int output[2];
        REQUIRE(pipe(output) == 0);
        mPid_ = fork();
        REQUIRE(mPid_ >= 0);
        if (mPid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            dup2(output[1], STDOUT_FILENO);
            close(output[0]);
            std::vector<std::string> words{program, "--data-dir", data, "--assets", assets, "--write-client-settings",
                                           settings};
            words.insert(words.end(), options.begin(), options.end());
            std::vector<char*> argv;
            for (std::string& word : words) argv.push_back(word.data());
            argv.push_back(nullptr);
            execve(program.c_str(), argv.data(), envp.data());
            _exit(127);
        }
        close(output[1]);
        // It says where it listens once it does, after writing the settings: the game server, then the broker, both
        // in one write.
        char byte = 0;
        while (read(output[0], &byte, 1) == 1 && byte != '\n') mFirstLine_ += byte;
        std::string second;
        while (read(output[0], &byte, 1) == 1 && byte != '\n') second += byte;
        close(output[0]);
        if (const size_t url = second.find("tcp://"); url != std::string::npos) brokerUrl = second.substr(url);
        std::ifstream file(settings);
        std::stringstream text;
        text << file.rdbuf();
        clientSettings = nlohmann::json::parse(text.str(), nullptr, false);
    }
    /// The server stops cleanly on the signal: any other end, such as a sanitizer's report, fails the test.
    ~ServerProcess() {
        if (mPid_ > 0) {
            kill(mPid_, SIGTERM);
            int status = 0;
            waitpid(mPid_, &status, 0);
            // Not as a message: while a failed test unwinds, doctest would print a message as the failure's context.
            if (!WIFEXITED(status) || WEXITSTATUS(status) != EXIT_SUCCESS)
                FAIL_CHECK("contrail-server ended with "
                           << (WIFEXITED(status) ? "status " + std::to_string(WEXITSTATUS(status))
                                                 : "signal " + std::to_string(WTERMSIG(status))));
        }
    }

    /// The exit status of a server that has stopped by itself.
    int ExitStatus() {
        int status = 0;
        waitpid(mPid_, &status, 0);
        mPid_ = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    /// The server's resident memory now, in bytes.
    size_t ResidentBytes() const {
        std::ifstream status("/proc/" + std::to_string(mPid_) + "/status");
        std::string line;
        while (std::getline(status, line)) {
            if (line.rfind("VmRSS:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
        }
        return 0;
    }

    nlohmann::json clientSettings;
    /// "tcp://host:port" of its chat broker; empty when it has none.
    std::string brokerUrl;

private:
    pid_t mPid_ = -1;
    std::string mFirstLine_;
};
