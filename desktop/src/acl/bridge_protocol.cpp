/*
 * Turns one bridge message into one reply text. `answer` wraps `answer_unchecked`, which works in
 * a fixed order: size and nesting limits on the raw text, parsing, the id and command fields, the
 * permission check, then the handler lookup and call. Each step that fails returns at once through
 * `refuse`, so a handler runs only after everything before it has passed. Until the id is known
 * the reply carries null, or the id that `leading_id` can read from the raw text.
 */
#include "acl/bridge_protocol.hpp"

#include <algorithm>
#include <optional>

#include "acl/check.hpp"

namespace lumaso::acl {
namespace {

using nlohmann::json;

struct Call {
  std::uint64_t id;
  std::string command;
  const json* payload;
};

// Deeper nesting than any command needs is refused before parsing.
bool nesting_within(std::string_view text, int limit) {
  // Brackets inside strings do not count, and an escaped quote does not end a string: `{"a":"[["}`
  // has depth 1.
  int depth = 0;
  bool in_string = false, escaped = false;
  for (const char c : text) {
    if (in_string) {
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        in_string = false;
      }
    } else if (c == '"') {
      in_string = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) {
        return false;
      }
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return true;
}

// The id of a message that is not parsed (too large or too deep), read from
// the front where the page's shim writes it: {"id":<digits>,...
json leading_id(std::string_view message) {
  constexpr std::string_view kPrefix = R"({"id":)";
  if (!message.starts_with(kPrefix)) {
    return nullptr;
  }
  std::uint64_t id = 0;
  std::size_t i = kPrefix.size();
  // Sixteen digits at most, so the id cannot overflow 64 bits; a seventeenth digit fails the comma
  // test below and gives null. `{"id":42,` gives 42.
  for (; i < message.size() && i < kPrefix.size() + 16 && message[i] >= '0' && message[i] <= '9';
       ++i) {
    id = id * 10 + static_cast<std::uint64_t>(message[i] - '0');
  }
  if (i == kPrefix.size() || i >= message.size() || message[i] != ',') {
    return nullptr;
  }
  return id;
}

std::string reply(const json& id, bool ok, json body) {
  json out = json::object();
  out["id"] = id;
  out["ok"] = ok;
  out[ok ? "value" : "error"] = std::move(body);
  // Invalid UTF-8, for example in a handler's error text, is replaced; the default mode would
  // throw.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string refuse(const json& id, std::string_view text) {
  return reply(id, false, std::string(text));
}

std::string answer_unchecked(const PermissionTable& table, const HandlerMap& handlers,
                             const Caller& caller, std::string_view key, std::string_view message,
                             std::string_view expected_key, std::string_view local_origin) {
  if (message.size() > kMaxMessageBytes) {
    return refuse(leading_id(message), "Bridge message too large");
  }
  if (!nesting_within(message, kMaxMessageDepth)) {
    return refuse(leading_id(message), "Bridge message nested too deeply");
  }
  // A syntax error gives a discarded value here, which is not an object either, so one test covers
  // both.
  const json parsed = json::parse(message, nullptr, /*allow_exceptions=*/false);
  if (!parsed.is_object()) {
    return refuse(nullptr, "Malformed bridge message: not a JSON object");
  }
  const auto id = parsed.find("id");
  // Negative, fractional and text ids are refused as missing.
  if (id == parsed.end() || !id->is_number_unsigned()) {
    return refuse(nullptr, "Malformed bridge message: no id");
  }
  const auto command = parsed.find("command");
  if (command == parsed.end() || !command->is_string()) {
    return refuse(*id, "Malformed bridge message: no command");
  }
  const auto& name = command->get_ref<const std::string&>();
  const auto payload = parsed.find("payload");
  // Static, so that `args` can refer to it; a handler sees null for a missing payload.
  static const json kNullPayload;
  const json& args = payload == parsed.end() ? kNullPayload : *payload;

  const auto origin = origin_of(caller.url);
  // Holds views into `parsed`, `origin` and `caller`, which must outlive the check.
  const CommandRequest request{key,    name,      caller.window_label, caller.webview_label,
                               origin, caller.url};
  // Comes before the handler lookup, so a plugin command that is not granted gets the same refusal
  // whether or not it has a handler.
  if (auto refusal = check(table, request, expected_key, local_origin)) {
    return refuse(*id, *refusal);
  }

  const auto handler = handlers.find(name);
  if (handler == handlers.end()) {
    return refuse(*id, not_found_refusal(name));
  }
  try {
    auto outcome = handler->second(args);
    if (!outcome.ok) {
      return refuse(*id, outcome.error);
    }
    return reply(*id, true, std::move(outcome.result));
  } catch (const std::exception& e) {
    return refuse(*id, "Command " + name + " failed: " + e.what());
  } catch (...) {
    // Still answered under the message's id, so the page's promise settles.
    return refuse(*id, "Command " + name + " failed");
  }
}

}  // namespace

std::string origin_of(std::string_view url) {
  const auto scheme_end = url.find("://");
  if (scheme_end == std::string_view::npos || scheme_end == 0) {
    return {};
  }
  const auto authority_end = url.find_first_of("/?#", scheme_end + 3);
  auto origin = url.substr(0, authority_end);
  if (origin.size() == scheme_end + 3) {
    return {};
  }
  // Credentials are no part of an origin.
  if (const auto at = origin.rfind('@'); at != std::string_view::npos && at > scheme_end) {
    return std::string(origin.substr(0, scheme_end + 3)) + std::string(origin.substr(at + 1));
  }
  return std::string(origin);
}

std::string answer(const PermissionTable& table, const HandlerMap& handlers, const Caller& caller,
                   std::string_view key, std::string_view message, std::string_view expected_key,
                   std::string_view local_origin) noexcept {
  try {
    return answer_unchecked(table, handlers, caller, key, message, expected_key, local_origin);
  } catch (...) {
    // Only allocation can fail here; this reply is a literal.
    return R"({"id":null,"ok":false,"error":"Bridge failure"})";
  }
}

}  // namespace lumaso::acl
