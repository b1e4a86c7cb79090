/*
 * Builds and writes the report for a fatal error, labelled with a name that each thread keeps for
 * itself: set_thread_name stores it, and fatal_report picks it up when called on the same thread.
 */
#include "context/fatal.hpp"

#include <pthread.h>

#include <cstdio>
#include <string>

namespace lumaso {
namespace {
thread_local std::string current_thread_name = "<unnamed>";
constexpr std::size_t kOsThreadNameMax = 15;
}  // namespace

void set_thread_name(std::string name, bool os_name) {
  if (os_name) {
    // Linux refuses a longer name outright instead of shortening it. Only the system's copy is
    // cut; thread_name() and the reports keep the full name.
    const std::string cut = name.substr(0, kOsThreadNameMax);
    pthread_setname_np(pthread_self(), cut.c_str());
  }
  current_thread_name = std::move(name);
}

const std::string& thread_name() { return current_thread_name; }

std::string fatal_report(std::string_view message, const SourcePosition& where) {
  std::string report = "thread '" + current_thread_name + "' failed at " + where.file_name() + ":" +
                       std::to_string(where.line()) + ":" + std::to_string(where.column()) + ":\n";
  report.append(message);
  report.push_back('\n');
  return report;
}

void write_fatal_report(std::string_view message, const SourcePosition& where) {
  const std::string report = fatal_report(message, where);
  std::fwrite(report.data(), 1, report.size(), stderr);
  std::fflush(stderr);
}

void fatal(std::string_view message, const SourcePosition& where) {
  write_fatal_report(message, where);
  throw FatalError{};
}

}  // namespace lumaso
