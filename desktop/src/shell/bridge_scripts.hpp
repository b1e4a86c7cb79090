// The bridge's injected scripts (desktop/src/shell/bridge_*.js, compiled in)
// and the names that they and the host share, defined here only.
#pragma once

#include <string>
#include <string_view>

namespace lumaso::shell {

// The host's message handler and the isolated script world it lives in.
inline constexpr std::string_view kBridgeHandlerName = "lumaso";
inline constexpr std::string_view kBridgeWorldName = "lumaso-bridge";
// The DOM events between the page's shim and the forwarding script.
inline constexpr std::string_view kBridgeRequestEvent = "lumaso-bridge-request";
inline constexpr std::string_view kBridgeReplyEvent = "lumaso-bridge-reply";

// The page's shim, run in the page's own world.
std::string bridge_page_script();

// The forwarding script of the isolated world, with a placeholder where the
// run's key goes.
std::string bridge_forwarding_template();

// `forwarding_template` with the key written in as a string literal.
std::string with_bridge_key(std::string_view forwarding_template, std::string_view key);

}  // namespace lumaso::shell
