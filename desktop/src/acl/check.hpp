// The bridge's check of one command request against the permission table.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "acl/permission_table.hpp"

namespace lumaso::acl {

struct CommandRequest {
  std::string_view key;      // the bridge key the page sent
  std::string_view command;  // "plugin:<group>|<name>" or a name of the application's own
  std::string_view window_label;
  std::string_view webview_label;
  std::string_view origin;  // origin of the calling page, e.g. "lumaso://localhost"
  std::string_view url;     // address of the calling page, for remote grants
};

// Empty when the request may go to its handler, else the refusal text. The
// key is checked first; the table is not read for a request with a wrong key.
// A name that no command can have (characters outside letters, digits and
// "_-:|", or longer than kMaxCommandBytes) names no command: "not found".
// Names without the "plugin:" prefix are the application's own commands,
// which the table does not govern.
std::optional<std::string> check(const PermissionTable& table, const CommandRequest& request,
                                 std::string_view expected_key, std::string_view local_origin);

inline constexpr std::size_t kMaxCommandBytes = 256;

// "Command " + command + " not found": no handler has that name.
std::string not_found_refusal(std::string_view command);

// The refusal of a request whose key does not match; it names neither key.
inline constexpr std::string_view kWrongKeyRefusal = "Command refused: invalid bridge key";

}  // namespace lumaso::acl
