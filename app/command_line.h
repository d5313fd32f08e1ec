#pragma once
// The garrison command's argument handling, apart from main() so that tests can drive it: parses
// the subcommand and its options, then runs it. Messages go to `out` and `err`.

#include <ostream>
#include <string>
#include <vector>

namespace garrison::app {

// `arguments` without the program name. Returns the process exit code.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace garrison::app
