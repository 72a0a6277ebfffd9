// The few runtime pieces an MSVC-compiled DLL needs when it links no C
// runtime (/nodefaultlib /noentry): allocation on the process heap, the
// pure-call trap and the floating-point marker.
#include "rail/rail_define.h"

void* operator new(size_t bytes) { return HeapAlloc(GetProcessHeap(), RAIL_HEAP_ZERO_MEMORY, bytes); }
void* operator new[](size_t bytes) { return HeapAlloc(GetProcessHeap(), RAIL_HEAP_ZERO_MEMORY, bytes); }
void operator delete(void* block) noexcept {
  if (block != 0) HeapFree(GetProcessHeap(), 0, block);
}
void operator delete(void* block, size_t) noexcept {
  if (block != 0) HeapFree(GetProcessHeap(), 0, block);
}
void operator delete[](void* block) noexcept {
  if (block != 0) HeapFree(GetProcessHeap(), 0, block);
}

extern "C" int _purecall() {
  __builtin_trap();
  return 0;
}

extern "C" int _fltused = 0;
