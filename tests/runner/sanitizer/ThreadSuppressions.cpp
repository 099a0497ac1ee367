// Every program of a build under the thread sanitizer links this: the test programs, the content compiler, and the
// server that tests start in a process of its own, so that each reads the same suppressions and stops at its first
// report.

/// A report ends the process at once, as the other sanitizers' do, so that a race in a process that a test started
/// fails the test: the test then sees that process die.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the thread sanitizer looks for this name.
extern "C" const char* __tsan_default_options() {
    return "halt_on_error=1";
}

/// Libraries that are not instrumented, whose own synchronisation the thread sanitizer cannot see:
/// - The software GL driver's threads wait for each other through atomics, so the sanitizer takes the driver tearing
///   down its own locks and conditions, once its workers are done with them, for races.
/// - The HTTP library's request parser looks each method up in a set that is a static of the parsing function. The
///   C++ runtime builds it once, under its guard, on the thread of the first link; the threads of later links read it
///   after the guard's check, a load inlined into the library, so each lookup's memcmp looks like a race with the
///   set's building. Nothing of the back end's is shared between the link threads there.
/// - The content compiler's SVG renderer and the libraries below it, which it drives from its workers, lock their own
///   caches with locks that the sanitizer does not see.
/// No frame of the game's is on the library's side of those reports.
// NOLINTNEXTLINE(bugprone-reserved-identifier): the thread sanitizer looks for this name.
extern "C" const char* __tsan_default_suppressions() {
    return "race:swrast_dri.so\n"
           "race:libcpp-httplib.so\n"
           "called_from_lib:libglib-2.0.so.0\n"
           "race:libglib-2.0.so.0\n"
           "race:librsvg-2.so.2\n"
           "race:libcairo.so.2\n"
           "race:libpango-1.0.so.0\n"
           "race:libpangocairo-1.0.so.0\n"
           "race:libfontconfig.so.1\n"
           "race:libharfbuzz.so.0\n";
}
