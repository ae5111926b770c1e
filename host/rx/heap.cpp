/*
 * Forwards class-level new and delete to the global operators, and offers a separate malloc and
 * free pair; memory must go back through the family it came from.
 */
#include "cad/heap.h"

#include <cstdlib>

void* AcHeapOperators::operator new(std::size_t size) { return ::operator new(size); }
void* AcHeapOperators::operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return ::operator new(size, std::nothrow);
}
void AcHeapOperators::operator delete(void* p) noexcept { ::operator delete(p); }
// Called when a constructor throws after a nothrow new.
void AcHeapOperators::operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void* AcHeapOperators::operator new[](std::size_t size) { return ::operator new[](size); }
void AcHeapOperators::operator delete[](void* p) noexcept { ::operator delete[](p); }

// Null on failure, with no exception.
void* acdbAlloc(std::size_t size) { return std::malloc(size); }
void acdbFree(void* p) { std::free(p); }
