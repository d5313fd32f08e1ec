#pragma once
// The garrison command's argument handling, apart from main() so that tests can drive it: parses
// the subcommand and its options, then runs it. Messages go to `out` and `err`.

#include <ostream>
#include <string>
#include <vector>

#include "balance_command.h"
#include "run_command.h"

namespace garrison::app {

struct ParsedCommandLine {
  enum class Command { None, Run, Reset, Balance };
  Command command = Command::None;
  int exit_code = 0;  // with Command::None: the code to exit with (help was printed, or an error)
  RunOptions run;
  ResetOptions reset;
  BalanceOptions balance;
};

// Reads the arguments without running anything; help and errors are printed on `out` and `err`.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments, std::ostream& out,
                                   std::ostream& err);

// `arguments` without the program name. Returns the process exit code.
int RunCommandLine(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace garrison::app
