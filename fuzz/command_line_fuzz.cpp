// The command line, parsed but never run (a run would play the game): the input is the argument
// list with a zero byte between arguments. Any list is a command or an exit code.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "command_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  if (size == 0) arguments.clear();
  std::ostringstream out, err;
  const garrison::app::ParsedCommandLine parsed = garrison::app::ParseCommandLine(arguments, out, err);
  using Command = garrison::app::ParsedCommandLine::Command;
  if (parsed.command == Command::None && parsed.exit_code != 0 && err.str().empty()) __builtin_trap();
  return 0;
}
