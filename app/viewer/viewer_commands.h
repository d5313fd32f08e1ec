#pragma once
// The garrison command's windowed and picture subcommands, `view` and `snapshot`, with their own
// options; the command line hands them their whole argument list.

#include <ostream>
#include <string>
#include <vector>

namespace garrison::viewer {

bool IsViewerCommand(const std::string& name);
// `arguments` without the program name, the subcommand first. Returns the exit code.
int RunViewerCommand(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

}  // namespace garrison::viewer
