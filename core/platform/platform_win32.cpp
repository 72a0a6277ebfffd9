// Platform layer, Win32: the kernel services exactly as the product calls them.
#include "core/platform/platform.h"

#include <windows.h>

namespace platform {

ModuleHandle load_library(const std::wstring& path) {
  return reinterpret_cast<ModuleHandle>(LoadLibraryW(path.c_str()));
}

void* find_symbol(ModuleHandle module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

void unload_library(ModuleHandle module) { FreeLibrary(static_cast<HMODULE>(module)); }

bool library_loaded(const std::wstring& path) { return GetModuleHandleW(path.c_str()) != nullptr; }

std::string library_error() { return "error " + std::to_string(GetLastError()); }

std::uint32_t executable_file_name(wchar_t* buffer, std::uint32_t size) {
  return GetModuleFileNameW(nullptr, buffer, size);
}

wchar_t path_separator() { return L'\\'; }

void* heap_alloc_zeroed(std::size_t bytes) {
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
}

void heap_free(void* block) { HeapFree(GetProcessHeap(), 0, block); }

LocalTime local_time() {
  SYSTEMTIME t;
  GetLocalTime(&t);
  return {t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute, t.wSecond, t.wMilliseconds};
}

std::uint32_t current_thread_id() { return GetCurrentThreadId(); }

void debug_output(const char* text) { OutputDebugStringA(text); }

}  // namespace platform
