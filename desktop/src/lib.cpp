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

void* context_thread_entry(void* arg) {
  auto* thread = static_cast<ContextThread*>(arg);
  set_thread_name(std::string(context_thread_name), true);
  try {
    thread->result.emplace(thread->body());
  } catch (const FatalError&) {
    // The report is written.
  } catch (const std::exception& e) {
    try {
      fatal(e.what());
    } catch (const FatalError&) {
    }
  } catch (...) {
    // Nothing may unwind out of the thread's C entry.
    try {
      fatal("unknown error");
    } catch (const FatalError&) {
    }
  }
  return nullptr;
}

std::string os_error(int code) { return std::strerror(code); }

}  // namespace

context::AppContext context_thread_main() { return context::build_app_context(); }

int process_entry(const std::function<void()>& app) {
  std::set_new_handler([] {
    std::fputs("memory allocation failed\n", stderr);
    std::abort();
  });
  set_thread_name("main", false);
  try {
    app();
    return 0;
  } catch (const FatalError&) {
    return fatal_exit_code;
  } catch (const std::exception& e) {
    try {
      fatal(e.what());
    } catch (const FatalError&) {
    }
    return fatal_exit_code;
  }
}

void app_main() { run(); }

void run() { run(Startup{}); }

void run(const Startup& startup) {
  auto builder = shell::Builder::with_defaults();
  builder.setup([](shell::App&) -> Result<void> { return {}; });

  ContextThread thread{startup.context_body ? startup.context_body : context_thread_main, {}};
  pthread_attr_t attributes;
  if (const int rc = pthread_attr_init(&attributes); rc != 0)
    fatal("unable to create thread with 8MiB stack: " + os_error(rc));
  const int stack_rc = pthread_attr_setstacksize(&attributes, context_thread_stack_size);
  pthread_t handle{};
  const int create_rc =
      stack_rc != 0 ? stack_rc
                    : startup.create_thread(&handle, &attributes, context_thread_entry, &thread);
  pthread_attr_destroy(&attributes);
  if (create_rc != 0) fatal("unable to create thread with 8MiB stack: " + os_error(create_rc));

  if (const int rc = startup.join_thread(handle, nullptr); rc != 0)
    fatal("failed to join the context thread: " + os_error(rc));

  if (!thread.result) {
    std::fputs("the generated context failed during its creation\n", stderr);
    std::fflush(stderr);
    std::_Exit(fatal_exit_code);
  }

  if (auto ran = startup.run_shell(std::move(builder), std::move(*thread.result)); !ran)
    fatal("error while running the application: " + ran.error().message);
}

}  // namespace lumaso
