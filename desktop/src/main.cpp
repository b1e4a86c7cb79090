// Process entry: exit code 0 when app_main returns, 101 when a fatal error
// escapes from it. Command-line arguments are not read.
#include "lib.hpp"

int main() { return lumaso::process_entry(lumaso::app_main); }
