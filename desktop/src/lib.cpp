/*
 * Carries start-up from the process entry to the shell. run builds the context on a thread of its
 * own with a large stack, joins it, and moves the result into the shell. Both threads use one
 * ContextThread on run's stack, which is sound only because run waits for the join before it reads
 * or leaves. Most failures travel as FatalError to process_entry and become the exit code; a
 * failed context thread ends the process directly.
 */
#include "lib.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <optional>
#include <string>

#include "context/fatal.hpp"

namespace lumaso {
namespace {

struct ContextThread {
  context::AppContext (*body)();
  std::optional<context::AppContext> result;  // empty: the thread failed
};

// The report of something that escaped a thread's work: a FatalError was
// reported where it was raised; anything else is reported here.
void report_escaped(const std::exception_ptr& escaped) {
  try {
    std::rethrow_exception(escaped);
  } catch (const FatalError&) {
  } catch (const std::exception& e) {
    write_fatal_report(e.what());
  } catch (...) {
    write_fatal_report("an exception of an unknown type escaped");
  }
}

void* context_thread_entry(void* arg) {
  auto* thread = static_cast<ContextThread*>(arg);
  set_thread_name(std::string(kContextThreadName), true);
  // Nothing may unwind out of the thread's C entry.
  try {
    thread->result.emplace(thread->body());
  } catch (...) {
    report_escaped(std::current_exception());
  }
  return nullptr;
}

std::string os_error(int code) { return std::strerror(code); }

}  // namespace

context::AppContext context_thread_main() { return context::build_app_context(); }

int process_entry(const std::function<void()>& app) {
  // A new-handler that returned would be called again and again by operator new, so this one ends
  // the process. It prints a literal and needs no allocation.
  std::set_new_handler([] {
    std::fputs("memory allocation failed\n", stderr);
    std::abort();
  });
  set_thread_name("main", false);
  try {
    app();
    return 0;
  } catch (...) {
    report_escaped(std::current_exception());
    return kFatalExitCode;
  }
}

void app_main() { run(); }

void run() { run(Startup{}); }

void run(const Startup& startup) {
  auto builder = shell::Builder::with_defaults();
  builder.setup([](shell::App&) -> Result<void> { return {}; });

  ContextThread thread{startup.context_body ? startup.context_body : context_thread_main, {}};
  pthread_attr_t attributes;
  if (const int rc = pthread_attr_init(&attributes); rc != 0) {
    fatal("unable to create thread with 8MiB stack: " + os_error(rc));
  }
  // A refused stack size is carried into create_rc, so the attributes are destroyed on both paths
  // before fatal throws.
  const int stack_rc = pthread_attr_setstacksize(&attributes, kContextThreadStackSize);
  pthread_t handle{};
  const int create_rc =
      stack_rc != 0 ? stack_rc
                    : startup.create_thread(&handle, &attributes, context_thread_entry, &thread);
  pthread_attr_destroy(&attributes);
  if (create_rc != 0) {
    fatal("unable to create thread with 8MiB stack: " + os_error(create_rc));
  }

  if (const int rc = startup.join_thread(handle, nullptr); rc != 0) {
    fatal("failed to join the context thread: " + os_error(rc));
  }

  if (!thread.result) {
    // The thread has already reported its own error. _Exit runs no exit handlers or static
    // destructors and need not flush streams, hence the explicit flush.
    std::fputs("the generated context failed during its creation\n", stderr);
    std::fflush(stderr);
    std::_Exit(kFatalExitCode);
  }

  if (auto ran = startup.run_shell(std::move(builder), std::move(*thread.result)); !ran) {
    fatal("error while running the application: " + ran.error().message);
  }
}

}  // namespace lumaso
