#include "platform/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace garrison {
namespace {

std::string TooLarge(std::uintmax_t limit) {
  return "is larger than the limit of " + std::to_string(limit) + " bytes";
}

// The status of a file, already open or by path, judged alike.
std::string StatusProblem(const struct stat& status, std::uintmax_t limit) {
  if (S_ISDIR(status.st_mode)) return "is a folder, not a file";
  if (!S_ISREG(status.st_mode)) return "is not a regular file (a device, a FIFO or a socket)";
  if (static_cast<std::uintmax_t>(status.st_size) > limit) return TooLarge(limit);
  return {};
}

std::string SystemError(const char* what) {
  return std::string(what) + " (" + std::strerror(errno) + ")";
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string InputFileProblem(const std::string& path, std::uintmax_t limit) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return errno == ENOENT ? "does not exist" : SystemError("cannot be examined");
  }
  return StatusProblem(status, limit);
}

InputFileText ReadInputFile(const std::string& path, std::uintmax_t limit) {
  InputFileText result;
  // Non-blocking: opening a FIFO would otherwise wait for a writer. A regular file ignores it.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    result.error = errno == ENOENT ? "does not exist" : SystemError("cannot be opened");
    return result;
  }
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) {
    result.error = SystemError("cannot be examined");
    return result;
  }
  result.error = StatusProblem(status, limit);
  if (!result.error.empty()) return result;
  // The file may grow while it is read: the limit holds for what is read, not for what stat said.
  result.text.reserve(static_cast<std::size_t>(status.st_size));
  char chunk[65536];
  while (true) {
    const ssize_t got = ::read(file.fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 || result.text.size() + static_cast<std::size_t>(got) > limit) {
      result.error = got < 0 ? SystemError("cannot be read") : TooLarge(limit);
      result.text.clear();
      return result;
    }
    if (got == 0) return result;
    result.text.append(chunk, static_cast<std::size_t>(got));
  }
}

}  // namespace garrison
