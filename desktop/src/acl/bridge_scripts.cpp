#include "acl/bridge_scripts.hpp"

#include <nlohmann/json.hpp>

namespace lumaso::acl {
namespace generated {
extern const std::string_view bridge_page_js;
extern const std::string_view bridge_forward_js;
}  // namespace generated

std::string_view bridge_page_script() { return generated::bridge_page_js; }

std::string bridge_forwarding_script(std::string_view key) {
  constexpr std::string_view placeholder = "__LUMASO_BRIDGE_KEY__";
  std::string script(generated::bridge_forward_js);
  const auto at = script.rfind(placeholder);
  // A JSON string literal is a JavaScript string literal.
  const auto literal = nlohmann::json(std::string(key)).dump(-1, ' ', true);
  if (at != std::string::npos) script.replace(at, placeholder.size(), literal);
  return script;
}

}  // namespace lumaso::acl
