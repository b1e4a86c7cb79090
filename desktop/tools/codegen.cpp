/*
 * Turns bytes into C++ source text and moves whole files in and out for generators. Both file
 * functions and their error paths end in `fail`, which exits the process, so callers get no error
 * value to check.
 */
#include "codegen.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>

namespace lumaso::tools {
namespace {

// The local static is built on first use, so a failure before `set_tool_name` still prints
// "generator".
std::string& tool_name() {
  static std::string name = "generator";
  return name;
}

// Columns after which a literal continues on the next line.
constexpr std::size_t kLiteralColumns = 400;

}  // namespace

void set_tool_name(std::string_view name) { tool_name() = std::string(name); }

void fail(std::string_view message) {
  std::cerr << tool_name() << ": " << message << '\n';
  std::exit(1);
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    fail("cannot read " + path);
  }
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) {
    fail("cannot read " + path);
  }
  return bytes;
}

void write_output(const std::string& path, std::string_view text) {
  if (path == "-") {
    std::cout << text;
    if (!std::cout.flush()) {
      fail("cannot write to standard output");
    }
    return;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  // A failed open also ends up here, since it leaves the stream failed; flushing brings buffered
  // write errors out before the destructor would drop them.
  if (!out.flush()) {
    fail("cannot write " + path);
  }
}

std::string cpp_literal(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() + 2);
  out.push_back('"');
  std::size_t column = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto c = static_cast<unsigned char>(bytes[i]);
    // Escaping '?' keeps trigraphs from forming.
    if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != '?') {
      out.push_back(static_cast<char>(c));
      ++column;
    } else {
      // Three octal digits cover a byte: 0xE9 gives 3, 5, 1, so `\351`.
      const char escape[4] = {'\\', static_cast<char>('0' + (c >> 6)),
                              static_cast<char>('0' + ((c >> 3) & 7)),
                              static_cast<char>('0' + (c & 7))};
      out.append(escape, sizeof escape);
      column += sizeof escape;
    }
    // Breaks fall only between whole bytes, so a line can reach 403 columns; adjacent literals
    // join again when compiled.
    if (column >= kLiteralColumns && i + 1 < bytes.size()) {
      out.append("\"\n\"");
      column = 0;
    }
  }
  out.push_back('"');
  return out;
}

std::string cpp_literal(std::span<const std::uint8_t> bytes) {
  return cpp_literal(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::string cpp_string_view(std::string_view text) {
  // The size counts the raw bytes, not the escaped characters.
  return "std::string_view(" + cpp_literal(text) + ", " + std::to_string(text.size()) + ")";
}

}  // namespace lumaso::tools
