// Process entry: exit code 0 when app_main returns, 101 when a fatal error
// escapes from it. Command-line arguments are not read.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <new>

#include "context/fatal.hpp"
#include "lib.hpp"

int main() {
  // A failed allocation ends the process at once, wherever it happens.
  std::set_new_handler([] {
    std::fputs("memory allocation failed\n", stderr);
    std::abort();
  });
  lumaso::set_thread_name("main", false);
  try {
    lumaso::app_main();
    return 0;
  } catch (const lumaso::FatalError&) {
    return lumaso::fatal_exit_code;
  } catch (const std::exception& e) {
    try {
      lumaso::fatal(e.what());
    } catch (const lumaso::FatalError&) {
    }
    return lumaso::fatal_exit_code;
  }
}
