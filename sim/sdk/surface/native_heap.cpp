// The stand-in's native build: its process heap is C's allocator, which the
// native core uses for the process heap too.
#include <stdlib.h>

#include "rail/rail_define.h"

void* GetProcessHeap() { return reinterpret_cast<void*>(1); }
void* HeapAlloc(void*, unsigned long, size_t bytes) { return calloc(1, bytes == 0 ? 1 : bytes); }
int HeapFree(void*, unsigned long, void* block) {
  free(block);
  return 1;
}
