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

// The forwarding script of the isolated world, with a placeholder where the
// run's key goes.
std::string_view bridge_forwarding_template();

// `forwarding_template` with the key written in as a string literal.
std::string with_bridge_key(std::string_view forwarding_template, std::string_view key);

}  // namespace lumaso::acl
