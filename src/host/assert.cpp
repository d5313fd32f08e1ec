/*
 * Prints the failed condition with its place and message to stderr, flushes it, then aborts the
 * process.
 */
#include "platform/assert.h"

#include <cstdio>
#include <cstdlib>

namespace garrison::detail {

void AssertionFailed(const char* file, int line, const char* condition, const char* message) {
  std::fprintf(stderr, "%s:%d: assertion failed: %s: %s\n", file, line, condition, message);
  std::fflush(stderr);
  std::abort();
}

}  // namespace garrison::detail
