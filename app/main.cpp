// The garrison command: plays the game headless (`run`) and clears the save (`reset`).
#include <iostream>
#include <string>
#include <vector>

#include "command_line.h"

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  return garrison::app::RunCommandLine(arguments, std::cout, std::cerr);
}
