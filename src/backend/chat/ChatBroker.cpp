/*
 * Runs mosquitto as a child process and keeps it up. The constructor prepares the folder, opens
 * the front's port and starts the supervisor thread, which writes the configuration, spawns the
 * broker, waits for it to end and spawns it again. Callers and the supervisor share `mPid_`,
 * `mStopping_` and `mStayDown_` under `mLock_`, and `mChanged_` wakes those who wait for the
 * broker to come up, go down or be stopped. Brokers must be spawned on the supervisor thread,
 * since each one ends with the thread that forked it.
 */
#include "backend/chat/ChatBroker.h"

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>
#include <vector>

#include "backend/chat/BrokerFront.h"
#include "backend/core/ServerKeys.h"
#include "engine/core/base/Log.h"

extern char** environ;

namespace backend {
namespace {

using engine::Log;
using namespace std::chrono_literals;

// Bounds both the wait of Spawn for the socket and the wait of Start for the supervisor.
constexpr auto kReadyWithin = 10s;
// Keeps a broker that dies at once from being spawned in a tight loop. A failed spawn waits this
// long twice, once after the failure and once at the top of the next round, so about 2 s.
constexpr auto kRestartAfter = 1s;

/// Whether the broker listens on its socket.
bool Accepts(const std::filesystem::path& socketPath) {
    const int sock = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un where{};
    where.sun_family = AF_UNIX;
    const std::string path = socketPath.string();
    // The address is zeroed and the copy leaves out its last byte, so the path stays terminated.
    // The constructor has already refused a path that would be cut here.
    std::copy_n(path.c_str(), std::min(path.size(), sizeof where.sun_path - 1), where.sun_path);
    // A socket file alone is not enough: connecting succeeds only while a process listens on it.
    const bool connected = ::connect(sock, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0;
    ::close(sock);
    return connected;
}

/// The program by its name on the PATH, or in the system's folders, which a user's PATH may lack.
std::filesystem::path Program(const std::string& name) {
    std::vector<std::filesystem::path> folders;
    if (const char* path = std::getenv("PATH")) {
        std::string list = path;
        // Empty entries are skipped: "/a::/b" gives "/a" (0 to 2), nothing (3 to 3) and "/b" (4 to
        // 6), and then start is 7, past the size of 6, which ends the loop.
        for (size_t start = 0, end; start <= list.size(); start = end + 1) {
            end = list.find(':', start);
            if (end == std::string::npos) end = list.size();
            if (end > start) folders.emplace_back(list.substr(start, end - start));
        }
    }
    folders.insert(folders.end(), {"/usr/sbin", "/usr/bin", "/sbin"});
    for (const auto& folder : folders) {
        // The first match wins, so a program on the PATH goes before one in the system's folders.
        if (::access((folder / name).c_str(), X_OK) == 0) return folder / name;
    }
    throw std::runtime_error(name + " is not installed");
}

/// The child ends with the thread that starts it, should this process die without stopping it.
pid_t RunTied(const std::filesystem::path& program, const std::vector<std::string>& arguments,
              const std::filesystem::path& output) {
    // Built before the fork, since the child must not allocate. The pointers borrow from `program`
    // and `arguments`, which outlive the call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Appending keeps the output of earlier brokers in the log. This descriptor closes at exec,
    // while the copies that dup2 makes of it stay open.
    const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only what is safe after a fork, until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        // The death signal is set only after the fork, so a parent that died in between would
        // never trigger it. The child then has another parent, and leaves by itself.
        if (::getppid() != parent) ::_exit(1);
        const int in = ::open("/dev/null", O_RDONLY);
        if (in >= 0) ::dup2(in, STDIN_FILENO);
        if (out >= 0) {
            ::dup2(out, STDOUT_FILENO);
            ::dup2(out, STDERR_FILENO);
        }
        ::execve(program.c_str(), argv.data(), environ);
        ::_exit(127);
    }
    if (out >= 0) ::close(out);
    // Only a failed fork shows here. A failed exec ends the child with 127, which Spawn notices
    // when it waits for the socket.
    if (pid < 0) throw std::runtime_error("cannot run " + program.filename().string());
    return pid;
}

// Unlike RunTied, this does not tie the child to the calling thread; it is for a short helper,
// which the caller must reap with waitpid.
pid_t Run(const std::filesystem::path& program, const std::vector<std::string>& arguments,
          const std::filesystem::path& output) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    // The actions run in the order they were added, so standard output is already the log when
    // standard error becomes a copy of it.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = -1;
    // posix_spawn returns the error number itself, with 0 for success.
    const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed) throw std::runtime_error("cannot run " + program.filename().string());
    return pid;
}

// Falls back to the numeric id as text, such as "1000", when the user has no entry in the system's
// user database.
std::string UserName() {
    const passwd* user = ::getpwuid(::geteuid());
    return user && user->pw_name ? user->pw_name : std::to_string(::geteuid());
}

// When the link cannot be read, the bare name is returned, which then counts from the working
// directory.
std::filesystem::path BesideProgram(const std::string& name) {
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(name) : self.parent_path() / name;
}

}  // namespace

ChatBroker::ChatBroker(ChatBrokerOptions options) : mOptions_(std::move(options)) {
    if (mOptions_.plugin.empty()) mOptions_.plugin = BesideProgram("contrail-chat-broker.so");
    if (!std::filesystem::exists(mOptions_.plugin)) throw std::runtime_error("the chat broker's plugin is missing");
    std::filesystem::create_directories(mOptions_.folder);
    // The folder holds the password file, the log and the broker's socket, so no other ordinary
    // user may enter it.
    std::filesystem::permissions(mOptions_.folder, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace);
    // The terminator needs a byte too: where `sun_path` has 108, as on Linux, a path of 107 fits
    // and one of 108 is refused.
    if (SocketPath().string().size() >= sizeof(sockaddr_un::sun_path)) {
        throw std::runtime_error("the chat broker's folder is too deep for its socket: " + mOptions_.folder.string());
    }
    mFront_ = std::make_unique<BrokerFront>(mOptions_.address, mOptions_.port, SocketPath());
    // When port 0 was asked for, this is the one the system chose, which Port and Url then give.
    mOptions_.port = mFront_->Port();
    // The supervisor starts every broker, the first too: a broker ends with the thread that started it.
    std::promise<void> started;
    // Carries a failure of the first start from the supervisor back to the constructor's caller.
    std::future<void> outcome = started.get_future();
    mSupervisor_ = std::thread([this, &started] {
        try {
            StartFirst();
        } catch (...) {
            started.set_exception(std::current_exception());
            return;
        }
        started.set_value();
        Supervise();
    });
    try {
        outcome.get();
    } catch (...) {
        // The destructor does not run when a constructor throws, and destroying a thread that was
        // not joined would end the process.
        mSupervisor_.join();
        throw;
    }
}

// The configuration is written only here; the restarts in Supervise use the same files again.
void ChatBroker::StartFirst() {
    WriteConfiguration();
    Spawn();
}

ChatBroker::~ChatBroker() {
    {
        const std::lock_guard lock(mLock_);
        // Set before the signal, so that the supervisor takes the broker's end for a stop and not
        // for a crash.
        mStopping_ = true;
        if (mPid_ > 0) ::kill(mPid_, SIGTERM);
    }
    mChanged_.notify_all();
    if (mSupervisor_.joinable()) mSupervisor_.join();
}

std::string ChatBroker::Url() const {
    return "tcp://" + mOptions_.address + ":" + std::to_string(mOptions_.port);
}

// False also while a broker is starting, since Spawn sets `mPid_` only once the socket accepts.
bool ChatBroker::IsRunning() const {
    const std::lock_guard lock(mLock_);
    return mPid_ > 0;
}

void ChatBroker::Kill(bool stayDown) {
    std::unique_lock lock(mLock_);
    mStayDown_ = stayDown;
    if (mPid_ > 0) ::kill(mPid_, SIGKILL);
    // Waiting releases the lock, which the supervisor needs to clear `mPid_` after it has reaped
    // the broker.
    mChanged_.wait(lock, [this] { return mPid_ <= 0; });
}

void ChatBroker::Start() {
    std::unique_lock lock(mLock_);
    mStayDown_ = false;
    mChanged_.notify_all();
    // Returns after ten seconds even if no broker has come up; IsRunning tells which it was.
    mChanged_.wait_for(lock, kReadyWithin, [this] { return mPid_ > 0; });
}

void ChatBroker::WriteConfiguration() const {
    const std::filesystem::path& folder = mOptions_.folder;
    // The file holds the back end's own login; the plugin checks each player's against its session. The file is hashed
    // in place, so the secret never passes a command line.
    WritePrivateFile(folder / "passwd", mOptions_.backendUser + ":" + mOptions_.backendSecret + "\n");
    const int status = [&] {
        const pid_t pid = Run(Program("mosquitto_passwd"), {"-U", (folder / "passwd").string()}, folder / "broker.log");
        int result = 0;
        ::waitpid(pid, &result, 0);
        return result;
    }();
    // A program ended by a signal has no exit status to read, so WIFEXITED is asked first.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("mosquitto_passwd failed");

    WritePrivateFile(folder / "mosquitto.conf",
                     // Started as root, the broker would become another user, who may not read our folder.
                     "user " + UserName() + "\n" +
                         "per_listener_settings false\n"
                         // Only the front reaches the broker, on a socket in our folder; the front holds the port.
                         "listener 0 " +
                         SocketPath().string() + "\n" +
                         "protocol mqtt\n"
                         "max_packet_size " +
                         std::to_string(kMostPacketBytes) + "\n" +
                         "allow_anonymous false\n"
                         "password_file " +
                         (folder / "passwd").string() + "\n" +
                         "persistence false\n"
                         "log_dest stderr\n"
                         "log_type error\n"
                         "log_type warning\n"
                         "plugin " +
                         mOptions_.plugin.string() + "\n" + "plugin_opt_store " + mOptions_.store.string() + "\n" +
                         "plugin_opt_app_id " + mOptions_.appId + "\n" + "plugin_opt_backend_user " +
                         mOptions_.backendUser + "\n" + "plugin_opt_sessions " + mOptions_.sessions.string() + "\n");
}

std::filesystem::path ChatBroker::SocketPath() const {
    return mOptions_.folder / "broker.sock";
}

void ChatBroker::Spawn() {
    // A broker that was killed leaves its socket behind.
    std::error_code ignored;
    std::filesystem::remove(SocketPath(), ignored);
    const pid_t pid = RunTied(Program("mosquitto"), {"-c", (mOptions_.folder / "mosquitto.conf").string()},
                              mOptions_.folder / "broker.log");
    const auto deadline = std::chrono::steady_clock::now() + kReadyWithin;
    while (!Accepts(SocketPath())) {
        int status = 0;
        // With WNOHANG, waitpid gives 0 while the child runs and its pid once it has ended, so a
        // broker that exits early is noticed at the next poll, not after the full ten seconds.
        if (::waitpid(pid, &status, WNOHANG) == pid || std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, WNOHANG);
            throw std::runtime_error("the chat broker did not start; see broker.log in " + mOptions_.folder.string());
        }
        std::this_thread::sleep_for(10ms);
    }
    const std::lock_guard lock(mLock_);
    mPid_ = pid;
    // Stopped while this one started: the supervisor's wait must end.
    if (mStopping_) ::kill(pid, SIGTERM);
    mChanged_.notify_all();
}

void ChatBroker::Supervise() {
    for (;;) {
        pid_t pid;
        {
            const std::lock_guard lock(mLock_);
            pid = mPid_;
        }
        int status = 0;
        // Waits without the lock, since this lasts as long as the broker lives and the other
        // methods need the lock meanwhile. After a failed spawn there is no pid, and nothing to
        // wait for.
        if (pid > 0) ::waitpid(pid, &status, 0);
        std::unique_lock lock(mLock_);
        mPid_ = -1;
        mChanged_.notify_all();
        if (mStopping_) return;
        Log::Warning("The chat broker stopped; it starts again");
        mChanged_.wait_for(lock, kRestartAfter, [this] { return mStopping_; });
        // After Kill with `stayDown`, the supervisor rests here until Start clears the flag or the
        // destructor stops it.
        mChanged_.wait(lock, [this] { return mStopping_ || !mStayDown_; });
        if (mStopping_) return;
        // Spawn takes the lock itself, and may need ten seconds before it does.
        lock.unlock();
        try {
            Spawn();
        } catch (const std::exception& error) {
            Log::Warning("{}", error.what());
            lock.lock();
            mChanged_.wait_for(lock, kRestartAfter, [this] { return mStopping_; });
            if (mStopping_) return;
        }
    }
}

}  // namespace backend
