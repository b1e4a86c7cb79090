// The hooks each platform backend implements (shell/gtk/ on this platform).
#pragma once

#include <string>

#include "shell/shell.hpp"

namespace lumaso::shell::backend {

std::string default_injected_script();
Result<void> run(Builder builder, context::AppContext context);

}  // namespace lumaso::shell::backend
