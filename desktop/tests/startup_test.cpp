// Start-up: the context thread, the hand-over to the shell, and every
// failure of start-up with its report and exit code 101.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <stdexcept>

#include "context/fatal.hpp"
#include "lib.hpp"

namespace lumaso {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::ExitedWithCode;
using ::testing::HasSubstr;
using ::testing::Not;

// Runs the start-up sequence with steps replaced through the fields of Startup: the context body,
// thread creation, join and shell. The first test keeps a working path and records what passes
// through it in observed. The death tests make one step fail, then match the whole standard error
// and the exit code of a child process. Where the marking shell is in place, kShellReached in that
// output would mean that start-up went on to the shell after a failure.
constexpr const char* kShellReached = "shell reached\n";

// A shell that only says it was reached; no window is ever made without it.
Result<void> marking_shell(const shell::Builder&, const context::AppContext&) {
  std::fputs(kShellReached, stderr);
  return {};
}

[[noreturn]] void exit_with_entry(const Startup& startup) {
  // The tests expect process_entry to turn whatever run throws into a report and an exit code;
  // std::exit makes that code visible to EXPECT_EXIT.
  std::exit(process_entry([&] { run(startup); }));
}

context::AppContext build_with_bad_version() {
  context::ContextSource source = context::embedded_source();
  source.version = "1.1";
  return context::build_app_context(source);
}

// Filled from plain functions and from the context thread, hence global; the test reads it after
// run has returned.
struct Observed {
  std::size_t stack_size = 0;
  std::string os_name;
  std::string full_name;
  std::string product_name;
  std::string run_key;
  bool setup_ok = false;
  int shell_calls = 0;
} observed;

int checking_create(pthread_t* t, const pthread_attr_t* attr, void* (*body)(void*), void* arg) {
  // Reads the size from the attributes before the real pthread_create uses them, so the value is
  // what start-up asked for.
  pthread_attr_getstacksize(attr, &observed.stack_size);
  return pthread_create(t, attr, body, arg);
}

context::AppContext observing_body() {
  // Linux limits a thread name to 15 characters and a terminator, which this buffer just holds.
  char name[16] = {};
  pthread_getname_np(pthread_self(), name, sizeof name);
  observed.os_name = name;
  observed.full_name = thread_name();
  return context_thread_main();
}

TEST(Startup, BuildsContextOnNamedThreadAndMovesItIntoTheShell) {
  Startup startup;
  startup.context_body = observing_body;
  startup.create_thread = checking_create;
  startup.run_shell = [](const shell::Builder& builder,
                         const context::AppContext& ctx) -> Result<void> {
    ++observed.shell_calls;
    observed.product_name = ctx.config.product_name;
    observed.run_key = builder.run_key();
    shell::App app(ctx);
    observed.setup_ok = builder.setup_step() && builder.setup_step()(app).ok();
    return {};
  };
  EXPECT_EQ(process_entry([&] { run(startup); }), 0);
  EXPECT_EQ(observed.stack_size, 8'388'608u);
  EXPECT_EQ(observed.full_name, "generated context: being created");
  EXPECT_EQ(observed.full_name.size(), 32u);
  // The system sees the first 15 of the 32 characters; the full name has to come from thread_name.
  EXPECT_EQ(observed.os_name, "generated conte");
  EXPECT_EQ(observed.shell_calls, 1);
  EXPECT_EQ(observed.product_name, "lumaso");
  EXPECT_EQ(observed.run_key.size(), 20u);
  EXPECT_TRUE(observed.setup_ok);
}

class StartupDeath : public ::testing::Test {
 protected:
  // In this style the child runs the test program afresh instead of continuing from a fork, which
  // matters because start-up creates threads.
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(StartupDeath, ContextBuildFailure) {
  Startup s;
  s.context_body = build_with_bad_version;
  s.run_shell = marking_shell;
  // Two messages are due: the cause, reported under the context thread's name, and then the
  // failure of the context as a whole. The anchors leave no room for other output.
  EXPECT_EXIT(exit_with_entry(s), ExitedWithCode(101),
              AllOf(ContainsRegex("^thread 'generated context: being created' failed at "
                                  "desktop/src/context/build_app_context.cpp:[0-9]+:[0-9]+:\n"
                                  "the configured version \"1.1\" is not a semantic version\n"
                                  "the generated context failed during its creation\n$"),
                    Not(HasSubstr(kShellReached))));
}

TEST_F(StartupDeath, ThreadCannotBeCreated) {
  Startup s;
  s.create_thread = [](pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) {
    // pthread functions return their error number and need not set errno, so the message must come
    // from this value.
    return EAGAIN;
  };
  s.run_shell = marking_shell;
  EXPECT_EXIT(exit_with_entry(s), ExitedWithCode(101),
              AllOf(ContainsRegex("^thread 'main' failed at desktop/src/lib.cpp:[0-9]+:[0-9]+:\n"
                                  "unable to create thread with 8MiB stack: "
                                  "Resource temporarily unavailable\n$"),
                    Not(HasSubstr(kShellReached))));
}

TEST_F(StartupDeath, WaitForThreadFails) {
  Startup s;
  s.join_thread = [](pthread_t t, void** r) {
    // The real join comes first, so the context thread has ended before the failure is reported.
    pthread_join(t, r);
    return EDEADLK;
  };
  s.run_shell = marking_shell;
  EXPECT_EXIT(exit_with_entry(s), ExitedWithCode(101),
              AllOf(ContainsRegex("^thread 'main' failed at desktop/src/lib.cpp:[0-9]+:[0-9]+:\n"
                                  "failed to join the context thread: "
                                  "Resource deadlock avoided\n$"),
                    Not(HasSubstr(kShellReached))));
}

TEST_F(StartupDeath, ShellFailsBeforeItsLoop) {
  Startup s;
  s.run_shell = [](const shell::Builder&, const context::AppContext&) -> Result<void> {
    // A returned error gets the prefix about running the application; the exceptions in the next
    // test are reported without one.
    return Error{"no event loop"};
  };
  EXPECT_EXIT(exit_with_entry(s), ExitedWithCode(101),
              ContainsRegex("^thread 'main' failed at desktop/src/lib.cpp:[0-9]+:[0-9]+:\n"
                            "error while running the application: no event loop\n$"));
}

TEST_F(StartupDeath, AnythingElseThatEscapesEndsInTheFatalReport) {
  struct Case {
    const char* name;
    std::function<Result<void>(const shell::Builder&, const context::AppContext&)> shell;
    const char* message;
  };
  const Case cases[] = {
      {"a standard exception",
       [](const shell::Builder&, const context::AppContext&) -> Result<void> {
         throw std::runtime_error("broken shell");
       },
       "broken shell"},
      {"an exception of another type",
       [](const shell::Builder&, const context::AppContext&) -> Result<void> { throw 42; },
       "an exception of an unknown type escaped"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Startup s;
    s.run_shell = c.shell;
    EXPECT_EXIT(
        exit_with_entry(s), ExitedWithCode(101),
        ContainsRegex(std::string("^thread 'main' failed at desktop/src/lib.cpp:[0-9]+:[0-9]+:\n") +
                      c.message + "\n$"));
  }
}

}  // namespace
}  // namespace lumaso
