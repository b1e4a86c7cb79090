/*
 * Fills the placeholders of the compiled-in scripts with JSON literals, which bring their own
 * quotes or braces. The shared names go in first; the key follows in a separate call to
 * with_bridge_key, which expects the output of bridge_forwarding_template.
 */
#include "shell/bridge_scripts.hpp"

#include <nlohmann/json.hpp>

namespace lumaso::shell {
namespace generated {
extern const std::string_view kBridgePageScript;
extern const std::string_view kBridgeForwardScript;
}  // namespace generated

namespace {

constexpr std::string_view kNamesPlaceholder = "__LUMASO_BRIDGE_NAMES__";
constexpr std::string_view kKeyPlaceholder = "__LUMASO_BRIDGE_KEY__";

// A JSON text escaped to ASCII, which is also a JavaScript literal.
std::string script_literal(const nlohmann::json& value) { return value.dump(-1, ' ', true); }

std::string replace_all(std::string_view text, std::string_view placeholder,
                        std::string_view value) {
  std::string out(text);
  // The search resumes behind the inserted value, so a value that contains the placeholder is not
  // expanded again and the loop ends.
  for (auto at = out.find(placeholder); at != std::string::npos;
       at = out.find(placeholder, at + value.size())) {
    out.replace(at, placeholder.size(), value);
  }
  return out;
}

}  // namespace

std::string bridge_page_script() {
  const nlohmann::json names = {{"request", kBridgeRequestEvent}, {"reply", kBridgeReplyEvent}};
  return replace_all(generated::kBridgePageScript, kNamesPlaceholder, script_literal(names));
}

// Leaves the key placeholder in the text for with_bridge_key.
std::string bridge_forwarding_template() {
  const nlohmann::json names = {{"handler", kBridgeHandlerName},
                                {"request", kBridgeRequestEvent},
                                {"reply", kBridgeReplyEvent}};
  return replace_all(generated::kBridgeForwardScript, kNamesPlaceholder, script_literal(names));
}

std::string with_bridge_key(std::string_view forwarding_template, std::string_view key) {
  return replace_all(forwarding_template, kKeyPlaceholder, script_literal(std::string(key)));
}

}  // namespace lumaso::shell
