// Platform layer: the handful of operating-system services the core needs
// (and our stand-ins: the runner, which loads the library as the host does,
// and the SDK stand-in's platform model, which keeps its state in files).
// Implemented by platform_win32.cpp (the product) and platform_posix.cpp
// (the native development build), so one core runs on both.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

using ModuleHandle = void*;

// LoadLibraryW: null when the library cannot be loaded.
ModuleHandle load_library(const std::wstring& path);
// GetProcAddress: null when the name does not resolve.
void* find_symbol(ModuleHandle module, const char* name);
// LoadLibraryExW with LOAD_WITH_ALTERED_SEARCH_PATH: the libraries that
// `path` (a full path) imports are looked for in its own folder first.
ModuleHandle load_library_with_dependencies(const std::wstring& path);
// The folder of the module that holds `address` (this library's own, given
// the address of one of its functions), without a final separator.
bool module_folder(const void* address, std::wstring& folder);
// FreeLibrary: gives back one load of the library.
void unload_library(ModuleHandle module);
// GetModuleHandleW: whether the library at `path` is in the process, without loading it.
bool library_loaded(const std::wstring& path);
// Why the last load_library failed, as the system puts it (for a message).
std::string library_error();
// GetModuleFileNameW for the process's executable: writes at most `size`
// characters and returns their count; returns `size` when the name was cut.
std::uint32_t executable_file_name(wchar_t* buffer, std::uint32_t size);
// The one character that separates folders in executable_file_name().
wchar_t path_separator();
// Whether a path names its file from the root (a drive, a share, "/"), not
// from some current folder.
bool is_absolute_path(const std::wstring& path);
// Paths as UTF-8 text (what GameMaker passes) and back; "" when the text
// cannot be a path.
std::string path_to_utf8(const std::wstring& path);
std::wstring path_from_utf8(const std::string& text);

// HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, ...) and HeapFree: the SDK
// frees buffers of ours and we free buffers of its, so both use this heap.
void* heap_alloc_zeroed(std::size_t bytes);
void heap_free(void* block);

struct LocalTime {
  int year, month, day, hour, minute, second, millisecond;
};
LocalTime local_time();
std::uint32_t current_thread_id();
// OutputDebugStringA.
void debug_output(const char* text);

// GetEnvironmentVariableW: false when the variable is not set or empty.
bool environment_variable(const wchar_t* name, std::wstring& value);

// The folder where programs keep their users' data: %LOCALAPPDATA% on
// Windows; natively $LOCALAPPDATA, else $XDG_DATA_HOME, else ~/.local/share.
bool local_app_data_folder(std::wstring& folder);

// A new file, written from the start (CreateFileW, CREATE_NEW): a file that
// exists already is never opened, and `existed` says so. Null when it cannot
// be created. Writes are not buffered here, so what was written survives a
// crash of the process.
using FileHandle = void*;
FileHandle create_file(const std::wstring& path, bool& existed);
// Writes every byte or reports false (a full disk, a removed drive).
bool write_file(FileHandle file, const void* data, std::size_t bytes);
// Cuts the file back to its first `size` bytes and writes on from there:
// takes back a write that failed part of the way.
bool truncate_file(FileHandle file, std::uint64_t size);
void close_file(FileHandle file);

enum class ReadResult { ok, missing, failed };
// A file's bytes, the whole file or its first `max_bytes`; `missing` when
// there is no such file.
ReadResult read_file(const std::wstring& path, std::string& bytes, std::size_t max_bytes = SIZE_MAX);
// Puts `from` in the place of `to` in one step (MoveFileExW with
// MOVEFILE_REPLACE_EXISTING, rename): `to` is the old file or the new one,
// never a mix, whatever stops the process.
bool replace_file(const std::wstring& from, const std::wstring& to);
bool remove_file(const std::wstring& path);
// Creates the folder and every missing folder above it; true when it exists.
bool create_folders(const std::wstring& path);
// Moves `from` to `to` in one step, never over a file that exists there
// (`existed` then says so).
bool move_file_no_replace(const std::wstring& from, const std::wstring& to, bool& existed);

// A lock that processes take turns on: a file opened for it (created when
// missing, never removed), then held exclusively by one open file at a time
// (LockFileEx; flock natively), also within one process. Null when the file
// cannot be opened.
FileHandle open_lock_file(const std::wstring& path);
// Takes the lock, trying again for up to `wait_ms` while another holds it.
bool lock_file(FileHandle file, std::uint32_t wait_ms);
void unlock_file(FileHandle file);

void sleep_ms(std::uint32_t ms);
std::uint32_t process_id();

}  // namespace platform
