/*
 * Fills a builder with defaults, among them a key drawn from the system's random source, and hands
 * the finished builder to the platform backend.
 */
#include "shell/shell.hpp"

#include <sys/random.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "context/fatal.hpp"
#include "shell/backend.hpp"
#include "shell/z85.hpp"

namespace lumaso::shell {

Result<std::string> make_run_key() {
  std::array<std::uint8_t, 16> bytes{};
  std::size_t filled = 0;
  while (filled < bytes.size()) {
    const ssize_t n = getrandom(bytes.data() + filled, bytes.size() - filled, 0);
    if (n < 0) {
      // A signal before the first byte arrives is no failure; the call is repeated with the bytes
      // gathered so far.
      if (errno == EINTR) {
        continue;
      }
      return Error{std::string("cannot read the system random-number generator: ") +
                   std::strerror(errno)};
    }
    filled += static_cast<std::size_t>(n);
  }
  // Sixteen is a multiple of 4, so the encoder returns a value and the dereference holds.
  return *z85_encode(bytes);
}

Builder Builder::with_defaults() {
  Builder builder;
  builder.injected_script_ = backend::default_injected_script();
  auto key = make_run_key();
  if (!key) {
    fatal(key.error().message);
  }
  builder.run_key_ = std::move(key).value();
  builder.setup_ = [](App&) -> Result<void> { return {}; };
  return builder;
}

Result<void> run(Builder builder, context::AppContext context) {
  return backend::run(std::move(builder), std::move(context));
}

}  // namespace lumaso::shell
