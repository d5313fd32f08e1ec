#pragma once
// Checks for programmer errors: a call the code must never make, as opposed to bad data, which
// the release guards beside these checks turn into a warning and a safe default.
//
// GARRISON_ASSERT(condition, message) stops a build without NDEBUG (debug and sanitizer builds)
// at the first broken promise, printing file:line, the condition and the message, so the mistake
// is found where it is made instead of frames later. In release builds it compiles to nothing:
// the condition is neither evaluated nor costs anything, but it still has to compile, so it cannot
// rot unnoticed.

namespace garrison::detail {

// Prints "<file>:<line>: assertion failed: <condition>: <message>" on standard error and aborts.
[[noreturn]] void AssertionFailed(const char* file, int line, const char* condition, const char* message);

}  // namespace garrison::detail

#ifdef NDEBUG
#define GARRISON_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#else
#define GARRISON_ASSERT(condition, message) \
  (static_cast<bool>(condition)             \
       ? static_cast<void>(0)               \
       : ::garrison::detail::AssertionFailed(__FILE__, __LINE__, #condition, message))
#endif
