// The desktop shell: an application builder with defaults, a setup step and
// run, which opens the configured windows and runs the event loop. The
// platform backend (shell/gtk/ here) sits behind these calls.
#pragma once

#include <functional>
#include <string>

#include "context/app_context.hpp"
#include "context/result.hpp"

namespace lumaso::shell {

// What the setup step may read of the running application.
class App {
 public:
  explicit App(const context::AppContext& context) : context_(context) {}
  const context::AppContext& context() const { return context_; }

 private:
  const context::AppContext& context_;
};

using SetupStep = std::function<Result<void>(App&)>;

class Builder {
 public:
  // The shell's defaults: the bridge's injected script, a fresh per-run key
  // and a setup step that does nothing. A system random-number generator
  // that cannot be read is fatal.
  static Builder with_defaults();

  Builder& setup(SetupStep step) {
    setup_ = std::move(step);
    return *this;
  }

  const std::string& injected_script() const { return injected_script_; }
  const std::string& run_key() const { return run_key_; }
  const SetupStep& setup_step() const { return setup_; }

 private:
  Builder() = default;
  std::string injected_script_;
  std::string run_key_;
  SetupStep setup_;
};

// 16 bytes of the system random-number generator, Z85-encoded (20 characters).
Result<std::string> make_run_key();

// Builds the application on the calling thread and runs its event loop. An
// error is returned only when building fails before the loop runs. When the
// loop ends, the process ends with its exit code; a window that cannot be
// created at the ready event is fatal ("Failed to setup app: ...").
Result<void> run(Builder builder, context::AppContext context);

}  // namespace lumaso::shell
