/*
 * The replaced forms of new end in malloc or aligned_alloc and those of delete in free, so the
 * forms can be mixed. While the flag is on, a request adds one to a shared total. Releases are not
 * counted, so the result is requests made, not blocks still live.
 */
#pragma once
// Counts heap allocations by replacing the global operator new and delete. Include it in exactly
// one file of a benchmark executable; count around the frames whose allocations matter:
//   StartCountingAllocations();  ...  long long made = StopCountingAllocations();

#include <cstdlib>
#include <new>

namespace garrison::bench {
namespace detail {
// Constant-initialised, so operator new can read both even when static constructors allocate
// before main.
inline bool counting = false;
inline long long allocations = 0;
}  // namespace detail

inline void StartCountingAllocations() {
  // Clears the last run's total, so runs don't add up.
  detail::allocations = 0;
  detail::counting = true;
}
inline long long StopCountingAllocations() {
  detail::counting = false;
  return detail::allocations;
}

}  // namespace garrison::bench

namespace {

void* Allocate(std::size_t size) {
  // Counted before the attempt, so a failed request counts too.
  if (garrison::bench::detail::counting) ++garrison::bench::detail::allocations;
  // malloc(0) may return null, which would look like failure here; one byte avoids that.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
  if (garrison::bench::detail::counting) ++garrison::bench::detail::allocations;
  const auto align = static_cast<std::size_t>(alignment);
  // Rounds up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at 32 become 71 /
  // 32 * 32 = 64. Size 0 stays 0, so the next line asks for one whole alignment unit.
  const std::size_t rounded = (size + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) {
  return Allocate(size);
}
void* operator new[](std::size_t size) {
  return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
  return AllocateAligned(size, alignment);
}
// Bypasses Allocate because this form must return null on failure, not throw.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (garrison::bench::detail::counting) ++garrison::bench::detail::allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  if (garrison::bench::detail::counting) ++garrison::bench::detail::allocations;
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  std::free(p);
}
// Memory from aligned_alloc is released with plain free, so the alignment is ignored.
void operator delete(void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
  std::free(p);
}
