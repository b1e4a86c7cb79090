// The one fatal-error path of start-up: a report on standard error, then the
// FatalError exception, which the thread's entry turns into exit code 101.
#pragma once

#include <source_location>
#include <string>
#include <string_view>

namespace lumaso {

inline constexpr int fatal_exit_code = 101;

// Thrown after the report is written; carries nothing further.
struct FatalError {};

// Names the calling thread in fatal reports. With `os_name`, the operating
// system's name for the thread is set too (cut to the 15 bytes Linux keeps).
void set_thread_name(std::string name, bool os_name);
const std::string& thread_name();

// The report: "thread '<name>' failed at <file>:<line>:<column>:" and the message.
std::string fatal_report(std::string_view message, const std::source_location& where);

[[noreturn]] void fatal(std::string_view message,
                        std::source_location where = std::source_location::current());

}  // namespace lumaso
