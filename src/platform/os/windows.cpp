// The operating system of the Windows edition: the file calls, the user's directories, the lock
// and the error output, on the wide (UTF-16) Win32 calls. Names arrive and leave as UTF-8.
//
// Durability: each file is flushed (FlushFileBuffers) before it is renamed into place, and every
// rename is written through (MOVEFILE_WRITE_THROUGH). Windows has no flush of a directory, so a
// save promises this: once it is reported done, every file it names holds its new bytes, and a
// power cut can only leave the slot as it was before or as it is after, never a mixture the
// manifest would accept; NTFS journals the renames, but which side of the cut one lands on is
// the file system's to decide.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
// clang-format off
// windows.h first: the other Windows headers need its types.
#include <windows.h>
#include <shellapi.h>
#include <shlobj.h>
// clang-format on

#include <fcntl.h>
#include <io.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <initializer_list>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os/error_output.h"
#include "platform/os/files.h"
#include "platform/os/system.h"

namespace qv {

namespace {

// --- names ------------------------------------------------------------------------------------

std::wstring wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), n);
  return out;
}

std::string narrow(std::wstring_view utf16) {
  if (utf16.empty()) return {};
  const int size = static_cast<int>(utf16.size());
  const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, out.data(), n, nullptr, nullptr);
  return out;
}

// --- errors -----------------------------------------------------------------------------------

#ifndef ERROR_DISK_QUOTA_EXCEEDED
#define ERROR_DISK_QUOTA_EXCEEDED 1295L
#endif

// Windows' error codes in the values of <cerrno> that the game's messages are chosen by; any
// other is EIO.
struct ErrorMeaning {
  int meaning;
  std::initializer_list<DWORD> errors;
};
const ErrorMeaning kErrorMeanings[] = {
    {0, {ERROR_SUCCESS}},
    {ENOENT,
     {ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND, ERROR_INVALID_DRIVE, ERROR_BAD_NETPATH,
      ERROR_BAD_NET_NAME, ERROR_INVALID_NAME, ERROR_BAD_PATHNAME}},
    {EACCES,
     {ERROR_ACCESS_DENIED, ERROR_SHARING_VIOLATION, ERROR_LOCK_VIOLATION, ERROR_CURRENT_DIRECTORY}},
    {EROFS, {ERROR_WRITE_PROTECT}},
    {ENOSPC, {ERROR_DISK_FULL, ERROR_HANDLE_DISK_FULL, ERROR_DISK_QUOTA_EXCEEDED}},
    {EMFILE, {ERROR_TOO_MANY_OPEN_FILES}},
    {EEXIST, {ERROR_FILE_EXISTS, ERROR_ALREADY_EXISTS}},
    {ENOMEM, {ERROR_NOT_ENOUGH_MEMORY, ERROR_OUTOFMEMORY}},
    {ENAMETOOLONG, {ERROR_FILENAME_EXCED_RANGE}},
    {ENOTDIR, {ERROR_DIRECTORY}},
    {ENOTEMPTY, {ERROR_DIR_NOT_EMPTY}},
    {ELOOP, {ERROR_CANT_RESOLVE_FILENAME, ERROR_CANT_ACCESS_FILE}},
    {EBADF, {ERROR_INVALID_HANDLE}},
    {EINVAL, {ERROR_NOT_SUPPORTED, ERROR_INVALID_FUNCTION}},
    {EXDEV, {ERROR_NOT_SAME_DEVICE}},
};

int errnoOf(DWORD error) {
  for (const ErrorMeaning& e : kErrorMeanings) {
    for (const DWORD known : e.errors) {
      if (known == error) return e.meaning;
    }
  }
  return EIO;
}

int lastError() {
  return errnoOf(::GetLastError());
}

// --- handles ----------------------------------------------------------------------------------

// A Windows handle fits the table's int: 64-bit Windows keeps handles within 32 bits so that
// they can be shared with 32-bit processes.
int handleNumber(HANDLE h) {
  return static_cast<int>(reinterpret_cast<intptr_t>(h));
}

HANDLE handleOf(int number) {
  return reinterpret_cast<HANDLE>(static_cast<intptr_t>(number));
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool isReparsePoint(DWORD attributes) {
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

}  // namespace

// The system's own file calls, which systemFileCalls() puts in the table.
namespace system_files {

int openWith(const char* path, DWORD access, DWORD share, DWORD disposition, DWORD flags,
             int& handle) {
  const HANDLE h = ::CreateFileW(wide(path).c_str(), access, share, nullptr, disposition,
                                 FILE_ATTRIBUTE_NORMAL | flags, nullptr);
  if (h == INVALID_HANDLE_VALUE) return lastError();
  handle = handleNumber(h);
  return 0;
}

// Directories open too (as they do on POSIX), so that the kind of what was opened can be told.
int openForReading(const char* path, int& handle) {
  return openWith(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle);
}

int openForWriting(const char* path, int& handle) {
  return openWith(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, 0, handle);
}

// Never through a reparse point (a symbolic link or a junction): one that stands at the name is
// a name taken, and is opened as itself, never followed.
int createNew(const char* path, int& handle) {
  return openWith(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_NEW, FILE_FLAG_OPEN_REPARSE_POINT,
                  handle);
}

// A directory opens only as a directory (ENOTDIR for anything else), to be told apart and to be
// "flushed": Windows has no flush of a directory, and renames are written through instead.
int openDirectory(const char* path, int& handle) {
  const std::wstring name = wide(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return ENOTDIR;
  return openWith(path, GENERIC_READ, kShareAll, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, handle);
}

FileKind kindOfAttributes(DWORD attributes) {
  if (isReparsePoint(attributes)) return FileKind::Other;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return FileKind::Directory;
  return FileKind::Plain;
}

int kindOf(int handle, FileKind& kind) {
  const HANDLE h = handleOf(handle);
  switch (::GetFileType(h)) {
    case FILE_TYPE_CHAR:
      kind = FileKind::CharacterDevice;
      return 0;
    case FILE_TYPE_DISK:
      break;
    case FILE_TYPE_UNKNOWN:
      if (::GetLastError() != NO_ERROR) return lastError();
      [[fallthrough]];
    default:
      kind = FileKind::Other;
      return 0;
  }
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info)) return lastError();
  kind = kindOfAttributes(info.dwFileAttributes);
  return 0;
}

int kindAt(const char* path, FileKind& kind) {
  const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return lastError();
  kind = kindOfAttributes(attributes);
  return 0;
}

// At most a gigabyte a call, as a DWORD counts.
DWORD chunk(size_t size) {
  return static_cast<DWORD>(std::min<size_t>(size, 1u << 30));
}

int readSome(int handle, void* into, size_t size, size_t& done) {
  DWORD n = 0;
  if (!::ReadFile(handleOf(handle), into, chunk(size), &n, nullptr)) {
    const DWORD error = ::GetLastError();
    // The writer of a pipe has gone: the end of what it wrote.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) {
      done = 0;
      return 0;
    }
    return errnoOf(error);
  }
  done = n;
  return 0;
}

int writeSome(int handle, const void* from, size_t size, size_t& done) {
  DWORD n = 0;
  if (!::WriteFile(handleOf(handle), from, chunk(size), &n, nullptr)) return lastError();
  done = n;
  return 0;
}

int flushToDisk(int handle) {
  if (::FlushFileBuffers(handleOf(handle))) return 0;
  const DWORD error = ::GetLastError();
  BY_HANDLE_FILE_INFORMATION info{};
  if (::GetFileInformationByHandle(handleOf(handle), &info) &&
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
    return 0;  // a directory: see openDirectory
  // A console or a pipe has nothing to flush.
  return error == ERROR_INVALID_HANDLE || error == ERROR_INVALID_FUNCTION ? 0 : errnoOf(error);
}

int closeHandle(int handle) {
  return ::CloseHandle(handleOf(handle)) ? 0 : lastError();
}

// A virus scanner or the search indexer may hold a file that was just written for a moment; a
// rename or removal that meets such a hold is tried again for about half a second.
template <typename Change>
int patiently(Change change) {
  for (int attempt = 0;; ++attempt) {
    if (change()) return 0;
    const DWORD error = ::GetLastError();
    const bool held = error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
                      error == ERROR_ACCESS_DENIED;
    if (!held || attempt == 10) return errnoOf(error);
    ::Sleep(static_cast<DWORD>(10 * (attempt + 1)));
  }
}

int renameFile(const char* from, const char* to) {
  const std::wstring source = wide(from);
  const std::wstring target = wide(to);
  return patiently([&] {
    return ::MoveFileExW(source.c_str(), target.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
  });
}

int renameIfFree(const char* from, const char* to) {
  const std::wstring source = wide(from);
  const std::wstring target = wide(to);
  return patiently(
      [&] { return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH); });
}

int removeFile(const char* path) {
  const std::wstring name = wide(path);
  const DWORD attributes = ::GetFileAttributesW(name.c_str());
  // A link to a directory is removed as a directory entry; a real directory never.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) {
    if (!isReparsePoint(attributes)) return EISDIR;
    return ::RemoveDirectoryW(name.c_str()) ? 0 : lastError();
  }
  return patiently([&] { return ::DeleteFileW(name.c_str()); });
}

int makeDirectory(const char* path) {
  return ::CreateDirectoryW(wide(path).c_str(), nullptr) ? 0 : lastError();
}

// Windows files inherit their access from the directory: nothing to copy.
int copyAccess(int /*handle*/, const char* /*fromPath*/) {
  return 0;
}

bool exists(const char* path) {
  return ::GetFileAttributesW(wide(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

}  // namespace system_files

namespace {

// --- the user's directories ---------------------------------------------------------------------

constexpr const char* kGameFolder = "QUELVARION";

std::filesystem::path utf8Path(const std::string& text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

// %APPDATA% or %LOCALAPPDATA% as the environment has it, else as the shell knows it.
std::filesystem::path knownFolder(const Environment& environment, const char* variable,
                                  REFKNOWNFOLDERID id) {
  if (auto value = environment(variable); value && !value->empty()) {
    const std::filesystem::path path = utf8Path(*value);
    if (path.is_absolute()) return path;
  }
  PWSTR found = nullptr;
  std::filesystem::path path;
  if (::SHGetKnownFolderPath(id, 0, nullptr, &found) == S_OK) path = std::filesystem::path(found);
  ::CoTaskMemFree(found);
  return path;
}

// --- the console --------------------------------------------------------------------------------

// A GUI program has no standard output of its own; started from a console, it writes there.
void joinParentConsole() {
  const auto missing = [](DWORD which) {
    const HANDLE h = ::GetStdHandle(which);
    return h == nullptr || h == INVALID_HANDLE_VALUE;
  };
  if (!missing(STD_OUTPUT_HANDLE) && !missing(STD_ERROR_HANDLE)) return;
  if (!::AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (missing(STD_OUTPUT_HANDLE) || _fileno(stdout) < 0) std::freopen("CONOUT$", "w", stdout);
  if (missing(STD_ERROR_HANDLE) || _fileno(stderr) < 0) std::freopen("CONOUT$", "w", stderr);
  ::SetConsoleOutputCP(CP_UTF8);
}

bool isConsole(HANDLE h) {
  DWORD mode = 0;
  return ::GetConsoleMode(h, &mode) != 0;
}

}  // namespace

std::vector<std::string> programArguments(int /*argc*/, char** /*argv*/) {
  joinParentConsole();
  // The bytes written are the program's own: no translation of line ends.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  int count = 0;
  LPWSTR* words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
  std::vector<std::string> arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(narrow(words[i]));
  ::LocalFree(words);
  return arguments;
}

const char* environmentValue(const char* name) {
  // The values are kept, so that the pointers given out stay good.
  static std::mutex guard;
  static std::map<std::string, std::string> values;
  const std::wstring key = wide(name);
  const DWORD size = ::GetEnvironmentVariableW(key.c_str(), nullptr, 0);
  if (size == 0) return nullptr;
  std::wstring value(size, L'\0');
  const DWORD n = ::GetEnvironmentVariableW(key.c_str(), value.data(), size);
  value.resize(n);
  const std::lock_guard<std::mutex> lock(guard);
  return (values[name] = narrow(value)).c_str();
}

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = environmentValue(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

UserDirectories userDirectories(const Environment& environment) {
  const std::filesystem::path roaming =
      knownFolder(environment, "APPDATA", FOLDERID_RoamingAppData) / kGameFolder;
  const std::filesystem::path local =
      knownFolder(environment, "LOCALAPPDATA", FOLDERID_LocalAppData) / kGameFolder;
  return {roaming, roaming, local};
}

UserDirectoryNames userDirectoryNames() {
  return {"%APPDATA%\\QUELVARION\n(the user's own application data)",
          "%APPDATA%\\QUELVARION\\settings.ini"};
}

std::filesystem::path programFile(const char* /*argv0*/) {
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (n == 0) return {};
    if (n < name.size()) {
      name.resize(n);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
}

int processId() {
  return static_cast<int>(::GetCurrentProcessId());
}

bool runsAsSuperuser() {
  return false;
}

std::tm localTime(std::time_t time) {
  std::tm out{};
  ::localtime_s(&out, &time);
  return out;
}

std::string systemErrorText(int error) {
  return std::strerror(error);
}

int makePrivateDirectory(const std::filesystem::path& directory) {
  // A folder under the user's profile is the user's alone by the access it inherits.
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  if (!error) return 0;
  return error.value() == 0 ? EIO : errnoOf(static_cast<DWORD>(error.value()));
}

// The lock is a byte range far past the holder's number, so that the number stays readable.
constexpr DWORD kLockOffset = 1u << 30;

void HeldLock::adopt(int handle, const std::filesystem::path& file) {
  if (handle_ >= 0) ::CloseHandle(handleOf(handle_));
  handle_ = handle;
  path_ = file;
}

HeldLock::~HeldLock() {
  if (handle_ < 0) return;
  // Removed while still held (every opening shares deletion): the name goes with the last handle.
  ::DeleteFileW(path_.wstring().c_str());
  ::CloseHandle(handleOf(handle_));
}

LockAttempt lockFile(const std::filesystem::path& file, HeldLock& lock) {
  const std::string name = file.string();
  const HANDLE h = ::CreateFileW(wide(name).c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll,
                                 nullptr, OPEN_ALWAYS, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {LockAttempt::State::Failed, 0, lastError()};
  BY_HANDLE_FILE_INFORMATION info{};
  if (!::GetFileInformationByHandle(h, &info) || isReparsePoint(info.dwFileAttributes) ||
      (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) {
    ::CloseHandle(h);
    return {LockAttempt::State::Failed, 0, ELOOP};
  }
  OVERLAPPED at{};
  at.Offset = kLockOffset;
  if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at)) {
    const DWORD error = ::GetLastError();
    char text[32] = {};
    DWORD n = 0;
    long holder = 0;
    if (::ReadFile(h, text, sizeof text - 1, &n, nullptr)) holder = std::strtol(text, nullptr, 10);
    ::CloseHandle(h);
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
      return {LockAttempt::State::InUse, holder, 0};
    return {LockAttempt::State::Failed, 0, errnoOf(error)};
  }
  const std::string text = std::to_string(processId()) + "\n";
  DWORD n = 0;
  ::SetEndOfFile(h);
  ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
  lock.adopt(handleNumber(h), file);
  return {LockAttempt::State::Held, 0, 0};
}

void writeErrorLine(std::string_view line) {
  const HANDLE h = ::GetStdHandle(STD_ERROR_HANDLE);
  if (h == nullptr || h == INVALID_HANDLE_VALUE) return;
  std::fflush(stderr);
  DWORD n = 0;
  if (isConsole(h)) {
    // A console shows UTF-16 whatever its code page.
    const std::wstring text = wide(line) + L"\r\n";
    ::WriteConsoleW(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
    return;
  }
  const std::string text = std::string(line) + "\n";
  ::WriteFile(h, text.data(), static_cast<DWORD>(text.size()), &n, nullptr);
}

}  // namespace qv
