#pragma once
// Reading the small files a user hands to the game (remote configuration, build settings). Such a
// path may name anything: only regular files are read, never more than a limit, and opening one
// never waits (a FIFO with no writer would otherwise hang the game for ever).

#include <cstdint>
#include <string>

namespace garrison {

// Far above any real settings file, far below what would strain a phone's memory.
inline constexpr std::uintmax_t MAX_INPUT_FILE_BYTES = 4u * 1024u * 1024u;

struct InputFileText {
  std::string text;
  std::string error;  // empty when read; otherwise why not, e.g. "is not a regular file"
  bool Ok() const { return error.empty(); }
};

// Why `path` cannot be read as an input file, or empty when it can. Looks only at the file's
// status, never opens it.
std::string InputFileProblem(const std::string& path, std::uintmax_t limit = MAX_INPUT_FILE_BYTES);

// The whole file, or an error saying what is wrong with it (the path is not part of the message).
InputFileText ReadInputFile(const std::string& path, std::uintmax_t limit = MAX_INPUT_FILE_BYTES);

}  // namespace garrison
