#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <cstdlib>
#include <iostream>

#include "support/LogWatch.h"

namespace {

int gLogFailures = 0;

/// Reports, after each test, the errors that it logged without expecting them.
struct LoggedErrorListener final : doctest::IReporter {
    explicit LoggedErrorListener(const doctest::ContextOptions&) {}

    void test_case_start(const doctest::TestCaseData& started) override { test = &started; }
    void test_case_end(const doctest::CurrentTestCaseStats&) override {
        for (const std::string& failure : LogWatch::TakeFailures()) {
            std::cout << test->m_file << ':' << test->m_line << ": FAILED \"" << test->m_name << "\": " << failure
                      << '\n';
            ++gLogFailures;
        }
    }

    void report_query(const doctest::QueryData&) override {}
    void test_run_start() override {}
    void test_run_end(const doctest::TestRunStats&) override {}
    void test_case_reenter(const doctest::TestCaseData&) override {}
    void test_case_exception(const doctest::TestCaseException&) override {}
    void subcase_start(const doctest::SubcaseSignature&) override {}
    void subcase_end() override {}
    void log_assert(const doctest::AssertData&) override {}
    void log_message(const doctest::MessageData&) override {}
    void test_case_skipped(const doctest::TestCaseData&) override {}

    const doctest::TestCaseData* test = nullptr;
};

}  // namespace

REGISTER_LISTENER("logged errors", 1, LoggedErrorListener);

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
/// A window's drivers are unloaded when it closes, and the leak check could then not tell the memory that they keep
/// from ours: so under the sanitizer nothing is unloaded.
extern "C" int dlclose(void*) {
    return 0;
}
#endif
#endif

/// The desktop's message bus keeps its connection until the process ends.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the leak sanitizer looks for this name.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1\n";
}

int main(int argc, char** argv) {
    const bool showLog = std::getenv("CONTRAIL_SHOW_LOG") != nullptr;
    engine::Log::SetTerminalLevel(showLog ? std::optional(engine::LogLevel::eInfo) : std::nullopt);
    LogWatch::Install();
    const int result = doctest::Context(argc, argv).run();
    if (gLogFailures == 0) return result;
    std::cout << "[doctest] Status: FAILURE, from " << gLogFailures << " logged or missing errors\n";
    return EXIT_FAILURE;
}
