// Messages of the page-to-host bridge and their answers.
//
// A page sends the JSON text {"id": <unsigned>, "command": <name>,
// "payload": <any JSON, optional>}; the run's key travels beside it.
// Every message gets one reply text: {"id": <id or null>, "ok": true,
// "value": ...} or {"id": ..., "ok": false, "error": <text>}.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "acl/permission_table.hpp"

namespace lumaso::acl {

inline constexpr std::size_t kMaxMessageBytes = std::size_t{1} << 20;
inline constexpr int kMaxMessageDepth = 64;

// What a command handler gives back: a value, or the text of a failure.
struct HandlerOutcome {
  static HandlerOutcome value(nlohmann::json v) { return {true, std::move(v), {}}; }
  static HandlerOutcome failure(std::string text) { return {false, nullptr, std::move(text)}; }
  bool ok;
  nlohmann::json result;
  std::string error;
};

using Handler = std::function<HandlerOutcome(const nlohmann::json& payload)>;
using HandlerMap = std::map<std::string, Handler, std::less<>>;

// Where a message came from, as the shell knows it.
struct Caller {
  std::string_view window_label;
  std::string_view webview_label;
  std::string_view url;  // address of the calling page
};

// The origin ("scheme://host[:port]") of an absolute address, or "" when
// the address has none.
std::string origin_of(std::string_view url);

// Checks one message against the table and runs its handler when allowed.
// Never throws; a handler that throws is reported as a failure.
std::string answer(const PermissionTable& table, const HandlerMap& handlers, const Caller& caller,
                   std::string_view key, std::string_view message, std::string_view expected_key,
                   std::string_view local_origin) noexcept;

}  // namespace lumaso::acl
