// The coroutine frames of timed sequences, recycled by size: a frame that ends leaves its block
// on a free list for the next frame of the same size class. Everything runs on the engine's
// thread, so the lists need no lock.
#include <array>
#include <new>
#include <vector>

#include "platform/sequence.h"

namespace garrison {
namespace {

constexpr std::size_t kClassBytes = 64;       // frames are rounded up to multiples of this
constexpr std::size_t kLargestPooled = 4096;  // larger frames go straight to the heap
constexpr std::size_t kClassCount = kLargestPooled / kClassBytes;

std::size_t ClassOf(std::size_t size) {
  return (size + kClassBytes - 1) / kClassBytes;
}

std::array<std::vector<void*>, kClassCount + 1>& FreeBlocks() {
  // Never destroyed: frames of sequences still alive at exit may come back after static teardown.
  static auto* blocks = new std::array<std::vector<void*>, kClassCount + 1>();
  return *blocks;
}

}  // namespace

void* Sequence::promise_type::operator new(std::size_t size) {
  if (size > kLargestPooled) return ::operator new(size);
  std::vector<void*>& free = FreeBlocks()[ClassOf(size)];
  if (!free.empty()) {
    void* block = free.back();
    free.pop_back();
    return block;
  }
  return ::operator new(ClassOf(size) * kClassBytes);
}

void Sequence::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  if (frame == nullptr) return;
  if (size > kLargestPooled) return ::operator delete(frame);
  std::vector<void*>& free = FreeBlocks()[ClassOf(size)];
  try {
    free.push_back(frame);
  } catch (...) {
    ::operator delete(frame);  // no room to keep it: give it back
  }
}

}  // namespace garrison
