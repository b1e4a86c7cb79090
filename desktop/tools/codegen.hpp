// What every build-time generator shares: failing with a message, reading
// and writing files, and writing bytes and texts as C++ literals.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace lumaso::tools {

// The name that prefixes a failure message ("acl_gen: ...").
void set_tool_name(std::string_view name);

// Writes "<tool>: <message>" to standard error and exits with code 1.
[[noreturn]] void fail(std::string_view message);

// The whole file as bytes; a file that cannot be read fails.
std::string read_file(const std::string& path);

// Writes `text` to `path` ("-" for standard output); a failed write fails.
void write_output(const std::string& path, std::string_view text);

// A C++ string literal holding exactly `bytes`: printable ASCII as it is,
// every other byte (and '"', '\\', '?') as a three-digit octal escape, which
// no following character can extend. Long literals continue on new lines.
std::string cpp_literal(std::string_view bytes);
std::string cpp_literal(std::span<const std::uint8_t> bytes);

// `std::string_view(<literal>, <size>)`: the size keeps embedded zero bytes.
std::string cpp_string_view(std::string_view text);

}  // namespace lumaso::tools
