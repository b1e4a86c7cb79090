/*
 * Gives access to two scripts compiled into the program and replaces each placeholder in a
 * template with the key as a quoted literal.
 */
#include "acl/bridge_scripts.hpp"

#include <nlohmann/json.hpp>

namespace lumaso::acl {
namespace generated {
extern const std::string_view bridge_page_js;
extern const std::string_view bridge_forward_js;
}  // namespace generated

std::string_view bridge_page_script() { return generated::bridge_page_js; }

std::string_view bridge_forwarding_template() { return generated::bridge_forward_js; }

std::string with_bridge_key(std::string_view forwarding_template, std::string_view key) {
  constexpr std::string_view placeholder = "__LUMASO_BRIDGE_KEY__";
  std::string script(forwarding_template);
  // A JSON string literal, escaped to ASCII, is a JavaScript string literal.
  const auto literal = nlohmann::json(std::string(key)).dump(-1, ' ', true);
  // The search resumes after the inserted literal, so a key that itself held the placeholder text
  // would not be replaced again and the loop ends.
  for (auto at = script.find(placeholder); at != std::string::npos;
       at = script.find(placeholder, at + literal.size())) {
    script.replace(at, placeholder.size(), literal);
  }
  return script;
}

}  // namespace lumaso::acl
