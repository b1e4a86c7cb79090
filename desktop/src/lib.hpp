// Start-up: build the application context on a one-shot thread and hand it
// to the desktop shell.
#pragma once

#include <pthread.h>

#include <functional>

#include "context/app_context.hpp"
#include "shell/shell.hpp"

namespace lumaso {

// The fixed name of the context thread (32 characters).
inline constexpr std::string_view kContextThreadName = "generated context: being created";
inline constexpr std::size_t kContextThreadStackSize = std::size_t{8} * 1024 * 1024;

// The operations start-up uses, replaceable as a whole by tests.
struct Startup {
  context::AppContext (*context_body)() = nullptr;  // nullptr: context_thread_main
  int (*create_thread)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*) = pthread_create;
  int (*join_thread)(pthread_t, void**) = pthread_join;
  std::function<Result<void>(shell::Builder, context::AppContext)> run_shell = shell::run;
};

// The process entry's work: names the main thread "main", makes a failed
// allocation abort, calls `app`; 0 when it returns, 101 when a fatal error
// or anything else escapes from it (reported as a fatal error).
int process_entry(const std::function<void()>& app);

// Called by the process entry; only calls run().
void app_main();

// The start-up sequence. Failures are fatal (FatalError escapes) or end the
// process at once with exit code 101.
void run();
void run(const Startup& startup);

// The context thread's body.
context::AppContext context_thread_main();

}  // namespace lumaso
