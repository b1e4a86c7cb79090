// The one fatal-error path of start-up: a report on standard error, then the
// FatalError exception, which the thread's entry turns into exit code 101.
#pragma once

#include <string>
#include <string_view>
#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace lumaso {

inline constexpr int kFatalExitCode = 101;

// Thrown after the report is written; carries nothing further.
struct FatalError {};

// Where a report was raised: std::source_location, or its stand-in where the
// standard library cannot give it to the compiler (Clang 14, which runs
// clang-tidy here, with libstdc++ 12).
#if defined(__cpp_lib_source_location)
using SourcePosition = std::source_location;
#else
class SourcePosition {
 public:
  static constexpr SourcePosition current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE(),
                                          unsigned column = __builtin_COLUMN()) {
    return SourcePosition(file, line, column);
  }
  constexpr const char* file_name() const { return file_; }
  constexpr unsigned line() const { return line_; }
  constexpr unsigned column() const { return column_; }

 private:
  constexpr SourcePosition(const char* file, unsigned line, unsigned column)
      : file_(file), line_(line), column_(column) {}
  const char* file_;
  unsigned line_;
  unsigned column_;
};
#endif

// Names the calling thread in fatal reports. With `os_name`, the operating
// system's name for the thread is set too (cut to the 15 bytes Linux keeps).
void set_thread_name(std::string name, bool os_name);
const std::string& thread_name();

// The report: "thread '<name>' failed at <file>:<line>:<column>:" and the message.
std::string fatal_report(std::string_view message, const SourcePosition& where);

// Writes the report to standard error.
void write_fatal_report(std::string_view message,
                        const SourcePosition& where = SourcePosition::current());

// Writes the report, then throws FatalError.
[[noreturn]] void fatal(std::string_view message,
                        const SourcePosition& where = SourcePosition::current());

}  // namespace lumaso
