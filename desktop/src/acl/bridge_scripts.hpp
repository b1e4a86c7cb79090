// The bridge's injected scripts (desktop/src/shell/bridge_*.js, compiled in).
#pragma once

#include <string>
#include <string_view>

namespace lumaso::acl {

// Name of the script message handler and of the isolated world it lives in.
inline constexpr std::string_view kBridgeHandlerName = "lumaso";
inline constexpr std::string_view kBridgeWorldName = "lumaso-bridge";

// The page's shim, run in the page's own world.
std::string_view bridge_page_script();

// The forwarding script of the isolated world, carrying this run's key.
std::string bridge_forwarding_script(std::string_view key);

}  // namespace lumaso::acl
