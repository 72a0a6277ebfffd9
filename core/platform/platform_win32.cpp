// Platform layer, Win32: the kernel services exactly as the product calls them.
#include "core/platform/platform.h"

#include <windows.h>

#include <algorithm>

namespace platform {

ModuleHandle load_library(const std::wstring& path) {
  return reinterpret_cast<ModuleHandle>(LoadLibraryW(path.c_str()));
}

void* find_symbol(ModuleHandle module, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(module), name));
}

ModuleHandle load_library_with_dependencies(const std::wstring& path) {
  return reinterpret_cast<ModuleHandle>(LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH));
}

bool module_folder(const void* address, std::wstring& folder) {
  HMODULE module = nullptr;
  if (!GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          static_cast<LPCWSTR>(address), &module)) {
    return false;
  }
  // Long paths (\\?\...) run past MAX_PATH: grow until the name fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = GetModuleFileNameW(module, &name[0], static_cast<DWORD>(name.size()));
    if (n == 0) return false;
    if (n < name.size()) {
      name.resize(n);
      break;
    }
    if (name.size() >= 32768) return false;
    name.resize(name.size() * 2);
  }
  const std::size_t cut = name.find_last_of(L"\\/");
  if (cut == std::wstring::npos) return false;
  folder = name.substr(0, cut);
  return true;
}

void unload_library(ModuleHandle module) { FreeLibrary(static_cast<HMODULE>(module)); }

bool library_loaded(const std::wstring& path) { return GetModuleHandleW(path.c_str()) != nullptr; }

std::string library_error() { return "error " + std::to_string(GetLastError()); }

std::uint32_t executable_file_name(wchar_t* buffer, std::uint32_t size) {
  return GetModuleFileNameW(nullptr, buffer, size);
}

wchar_t path_separator() { return L'\\'; }

bool is_absolute_path(const std::wstring& path) {
  const auto slash = [](wchar_t c) { return c == L'\\' || c == L'/'; };
  if (!path.empty() && slash(path[0])) return true;  // a share, or the current drive's root
  return path.size() >= 3 && path[1] == L':' && slash(path[2]);
}

std::string path_to_utf8(const std::wstring& path) {
  if (path.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), nullptr,
                                    0, nullptr, nullptr);
  if (n <= 0) return {};
  std::string out(static_cast<std::size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, path.data(), static_cast<int>(path.size()), &out[0], n, nullptr,
                      nullptr);
  return out;
}

std::wstring path_from_utf8(const std::string& text) {
  if (text.empty() || text.find('\0') != std::string::npos) return {};
  const int n =
      MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), nullptr, 0);
  if (n <= 0) return {};
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), static_cast<int>(text.size()), &out[0], n);
  return out;
}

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

bool environment_variable(const wchar_t* name, std::wstring& value) {
  wchar_t buffer[1024];
  const DWORD n = GetEnvironmentVariableW(name, buffer, sizeof buffer / sizeof buffer[0]);
  if (n == 0) return false;
  if (n < sizeof buffer / sizeof buffer[0]) {
    value.assign(buffer, n);
    return true;
  }
  // Longer than the buffer: n is the size it needs, zero included.
  std::wstring longer(n, L'\0');
  const DWORD m = GetEnvironmentVariableW(name, &longer[0], n);
  if (m == 0 || m >= n) return false;
  longer.resize(m);
  value = longer;
  return true;
}

bool local_app_data_folder(std::wstring& folder) { return environment_variable(L"LOCALAPPDATA", folder); }

FileHandle create_file(const std::wstring& path, bool& existed) {
  HANDLE file =
      CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  existed =
      file == INVALID_HANDLE_VALUE && (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

bool write_file(FileHandle file, const void* data, std::size_t bytes) {
  const char* next = static_cast<const char*>(data);
  while (bytes > 0) {
    const DWORD chunk = bytes > 0x40000000u ? 0x40000000u : static_cast<DWORD>(bytes);
    DWORD written = 0;
    if (!WriteFile(static_cast<HANDLE>(file), next, chunk, &written, nullptr) || written == 0) return false;
    next += written;
    bytes -= written;
  }
  return true;
}

bool truncate_file(FileHandle file, std::uint64_t size) {
  HANDLE handle = static_cast<HANDLE>(file);
  LARGE_INTEGER at;
  at.QuadPart = static_cast<LONGLONG>(size);
  return SetFilePointerEx(handle, at, nullptr, FILE_BEGIN) && SetEndOfFile(handle);
}

void close_file(FileHandle file) { CloseHandle(static_cast<HANDLE>(file)); }

ReadResult read_file(const std::wstring& path, std::string& bytes, std::size_t max_bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::missing : ReadResult::failed;
  }
  bytes.clear();
  // Room for it at once: a large file is not copied again and again as it grows.
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0) {
    bytes.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(static_cast<std::uint64_t>(size.QuadPart), max_bytes)));
  }
  ReadResult result = ReadResult::ok;
  char buffer[65536];
  while (bytes.size() < max_bytes) {
    DWORD n = 0;
    const DWORD want = static_cast<DWORD>(std::min<std::size_t>(sizeof buffer, max_bytes - bytes.size()));
    if (!ReadFile(file, buffer, want, &n, nullptr)) {
      result = ReadResult::failed;
      break;
    }
    if (n == 0) break;
    bytes.append(buffer, n);
  }
  CloseHandle(file);
  return result;
}

bool replace_file(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

bool remove_file(const std::wstring& path) { return DeleteFileW(path.c_str()) != 0; }

bool create_folders(const std::wstring& path) {
  if (path.empty()) return false;
  const DWORD attributes = GetFileAttributesW(path.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES) return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  const std::size_t cut = path.find_last_of(L"\\/");
  // The parent first, unless this is a drive's or a share's root.
  if (cut != std::wstring::npos && cut > 0 && path[cut - 1] != L':' && !create_folders(path.substr(0, cut))) {
    return false;
  }
  return CreateDirectoryW(path.c_str(), nullptr) != 0 || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool move_file_no_replace(const std::wstring& from, const std::wstring& to, bool& existed) {
  existed = false;
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  existed = GetLastError() == ERROR_ALREADY_EXISTS || GetLastError() == ERROR_FILE_EXISTS;
  return false;
}

FileHandle open_lock_file(const std::wstring& path) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : file;
}

bool lock_file(FileHandle file, std::uint32_t wait_ms) {
  for (std::uint32_t waited = 0;; waited += 10) {
    OVERLAPPED at{};
    if (LockFileEx(static_cast<HANDLE>(file), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) return true;
    if (GetLastError() != ERROR_LOCK_VIOLATION || waited >= wait_ms) return false;
    Sleep(10);
  }
}

void unlock_file(FileHandle file) {
  OVERLAPPED at{};
  UnlockFileEx(static_cast<HANDLE>(file), 0, 1, 0, &at);
}

void sleep_ms(std::uint32_t ms) { Sleep(ms); }

std::uint32_t process_id() { return GetCurrentProcessId(); }

}  // namespace platform
