// Every database object comes from the host's object heap.
#pragma once

#include <cstddef>
#include <new>

class AcHeapOperators {
 public:
  static void* operator new(std::size_t size);
  static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
  static void operator delete(void* p) noexcept;
  static void operator delete(void* p, const std::nothrow_t&) noexcept;
  static void* operator new[](std::size_t size);
  static void operator delete[](void* p) noexcept;
};

// Blocks the host hands out (strings from filers, names) are released with acdbFree.
void* acdbAlloc(std::size_t size);
void acdbFree(void* p);
