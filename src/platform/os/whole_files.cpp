// Bounded reads and durable writes, built on the file calls alone so that every system and
// every test's table of calls goes through the same steps.
#include "platform/os/whole_files.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "platform/os/system.h"

namespace qv {

namespace {

// An open handle, closed when the scope ends however it ends.
class Handle {
 public:
  explicit Handle(int handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() {
    if (handle_ >= 0) fileCalls().close(handle_);
  }
  int get() const { return handle_; }
  // Closes now and gives the close's own error: a write may only fail there.
  int close() {
    const int result = fileCalls().close(handle_);
    handle_ = -1;
    return result;
  }

 private:
  int handle_;
};

int writeAll(int handle, const char* from, size_t size) {
  for (size_t done = 0; done < size;) {
    size_t n = 0;
    if (int error = fileCalls().write(handle, from + done, size - done, n); error != 0) {
      return error;
    }
    if (n == 0) return ENOSPC;  // a disk that takes nothing more is full, said or not
    done += n;
  }
  return 0;
}

// Removes what stands at the name (never a directory) and makes the file there exclusively.
int createInPlace(const std::string& path, int& opened) {
  const FileCalls& calls = fileCalls();
  // What stands at the name goes, whatever it is; should it stay, the exclusive create fails.
  FileKind kind = FileKind::Other;
  if (calls.kindAt(path.c_str(), kind) == 0 && kind != FileKind::Directory) {
    calls.remove(path.c_str());
  }
  const int error = calls.createNew(path.c_str(), opened);
  return error == EEXIST && kind == FileKind::Directory ? EISDIR : error;
}

// The durable write: a new file, filled and flushed before it is closed. `accessOf`: a file
// whose permissions the new one takes, or null.
int writeNew(const std::filesystem::path& path, const char* from, size_t size,
             const char* accessOf = nullptr) {
  const FileCalls& calls = fileCalls();
  int opened = -1;
  if (int error = createInPlace(path.string(), opened); error != 0) return error;
  Handle file(opened);
  if (accessOf) calls.copyAccess(file.get(), accessOf);
  if (int error = writeAll(file.get(), from, size); error != 0) return error;
  if (int error = calls.flushToDisk(file.get()); error != 0) return error;
  return file.close();
}

}  // namespace

FileRead readFileBounded(const FileName& name, size_t limit) {
  const std::filesystem::path& path = name.path();
  const FileCalls& calls = fileCalls();
  FileRead result;
  int opened = -1;
  if ((result.error = calls.openForReading(path.string().c_str(), opened)) != 0) return result;
  Handle file(opened);
  if ((result.error = calls.kindOf(file.get(), result.kind)) != 0) return result;
  if (result.kind != FileKind::Plain) return result;
  // Grown as the file turns out longer, so that a small bound costs nothing for a short file.
  size_t got = 0;
  while (got < limit) {
    if (result.bytes.size() == got) {
      result.bytes.resize(std::min(limit, std::max<size_t>(4096, 2 * got)));
    }
    size_t n = 0;
    result.error = calls.read(file.get(), result.bytes.data() + got, result.bytes.size() - got, n);
    if (result.error != 0) {
      result.bytes.clear();
      return result;
    }
    if (n == 0) break;
    got += n;
  }
  result.bytes.resize(got);
  return result;
}

int writeNewFile(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  return writeNew(path, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

int writeNewFile(const std::filesystem::path& path, std::string_view text) {
  return writeNew(path, text.data(), text.size());
}

int replaceFile(const std::filesystem::path& path, std::string_view text, Replacing how) {
  const FileCalls& calls = fileCalls();
  const std::string target = path.string();
  // A name of this process's own, so that two programs sharing the directory never meet.
  const std::string temporary = target + ".new-" + std::to_string(processId());
  const char* accessOf = how == Replacing::Always ? target.c_str() : nullptr;
  if (int error = writeNew(temporary, text.data(), text.size(), accessOf); error != 0) {
    calls.remove(temporary.c_str());
    return error;
  }
  const std::filesystem::path directory = path.parent_path();
  // The new file's name is on the disk before it replaces the old one.
  flushDirectoryToDisk(directory);
  const int error = how == Replacing::Always
                        ? calls.rename(temporary.c_str(), target.c_str())
                        : calls.renameIfFree(temporary.c_str(), target.c_str());
  if (error != 0) {
    calls.remove(temporary.c_str());
    return error;
  }
  flushDirectoryToDisk(directory);
  return 0;
}

int flushDirectoryToDisk(const std::filesystem::path& directory) {
  const FileCalls& calls = fileCalls();
  const std::filesystem::path name = directory.empty() ? std::filesystem::path(".") : directory;
  int opened = -1;
  if (int error = calls.openDirectory(name.string().c_str(), opened); error != 0) return error;
  Handle dir(opened);
  return calls.flushToDisk(dir.get());
}

int makeDirectories(const std::filesystem::path& directory) {
  const FileCalls& calls = fileCalls();
  auto isDirectory = [&](const std::filesystem::path& path) {
    int opened = -1;
    if (calls.openDirectory(path.string().c_str(), opened) != 0) return false;
    calls.close(opened);
    return true;
  };
  std::filesystem::path built;
  for (const std::filesystem::path& part : directory.lexically_normal()) {
    built /= part;
    if (part.empty() || built == built.root_path() || isDirectory(built)) continue;
    const int error = calls.makeDirectory(built.string().c_str());
    // EEXIST: made at the same moment by another start, or something else stands there.
    if (error == EEXIST && isDirectory(built)) continue;
    if (error != 0) return error == EEXIST ? ENOTDIR : error;
  }
  return 0;
}

int writePlayersFile(const FileName& name, std::string_view text) {
  const std::filesystem::path& path = name.path();
  FileOutput out;
  if (int error = out.open(path); error != 0) return error;
  out.sputn(text.data(), static_cast<std::streamsize>(text.size()));
  return out.close();
}

FileOutput::~FileOutput() {
  if (isOpen()) close();
}

int FileOutput::open(const FileName& name) {
  const std::filesystem::path& path = name.path();
  if (isOpen()) close();
  error_ = fileCalls().openForWriting(path.string().c_str(), handle_);
  if (error_ != 0) handle_ = -1;
  return error_;
}

int FileOutput::openNew(const std::filesystem::path& path) {
  if (isOpen()) close();
  error_ = createInPlace(path.string(), handle_);
  if (error_ != 0) handle_ = -1;
  return error_;
}

int FileOutput::close() {
  if (!isOpen()) return error_;
  sync();
  const int closed = fileCalls().close(handle_);
  handle_ = -1;
  if (error_ == 0 && closed != 0) {
    error_ = closed;
    if (told_) told_(error_);
  }
  return error_;
}

void FileOutput::writeOut(const char* from, size_t size) {
  if (error_ != 0 || handle_ < 0 || size == 0) return;
  error_ = writeAll(handle_, from, size);
  if (error_ != 0 && told_) told_(error_);
}

FileOutput::int_type FileOutput::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  held_.push_back(traits_type::to_char_type(c));
  if (held_.size() >= 8192) sync();
  return c;
}

std::streamsize FileOutput::xsputn(const char* s, std::streamsize n) {
  held_.append(s, static_cast<size_t>(n));
  if (held_.size() >= 8192) sync();
  return n;
}

int FileOutput::sync() {
  writeOut(held_.data(), held_.size());
  held_.clear();
  return error_ == 0 ? 0 : -1;
}

}  // namespace qv
