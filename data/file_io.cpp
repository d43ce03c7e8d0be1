#include "data/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace data {
namespace {

namespace fs = std::filesystem;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

std::string ErrnoText(int error) { return std::strerror(error); }

// Writes and closes `file`; the reason of the first failure, or empty.
std::string WriteAndClose(std::FILE* file, const std::string& text) {
  std::string failure;
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0) {
    failure = "cannot write file: " + ErrnoText(errno ? errno : EIO);
  }
  errno = 0;
  if (std::fclose(file) != 0 && failure.empty()) {
    failure = "cannot write file: " + ErrnoText(errno ? errno : EIO);
  }
  return failure;
}

FileResult WriteInPlace(const std::string& path, const std::string& text,
                        const std::function<FileResult()>& accept) {
  errno = 0;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return FileResult::Failure("cannot create file: " + ErrnoText(errno));
  if (std::string failure = WriteAndClose(file, text); !failure.empty()) {
    return FileResult::Failure(failure);
  }
  return accept ? accept() : FileResult::Success();
}

}  // namespace

FileResult ReadWholeFile(const std::string& path, std::string& text) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) {
    const std::string why = ec ? ec.message() : std::strerror(ENOENT);
    return FileResult::Failure("cannot open file: " + why);
  }
  if (!fs::is_regular_file(status)) {
    return FileResult::Failure("cannot open file: not a regular file");
  }
  errno = 0;
  FilePtr file(std::fopen(path.c_str(), "rb"));
  if (!file) return FileResult::Failure("cannot open file: " + ErrnoText(errno));
  text.clear();
  char buffer[65536];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, file.get())) > 0) {
    if (text.size() + got > kMaxDataFileBytes) {
      return FileResult::Failure("cannot read file: it is too large for a data file");
    }
    text.append(buffer, got);
  }
  if (std::ferror(file.get())) return FileResult::Failure("cannot read file: read error");
  return FileResult::Success();
}

FileResult SaveFileSafely(const std::string& path, const std::string& text,
                          const std::function<FileResult()>& accept) {
  if (path.empty()) return FileResult::Failure("cannot create file: no file name");
  std::error_code ec;
  fs::path target(path);
  const fs::file_status existing = fs::status(target, ec);
  const bool exists = !ec && fs::exists(existing);
  if (exists && !fs::is_regular_file(existing)) {
    if (fs::is_directory(existing))
      return FileResult::Failure("cannot create file: it is a folder");
    return WriteInPlace(path, text, accept);
  }
  if (exists && fs::is_symlink(fs::symlink_status(target, ec))) {
    // Replace the file the link names, not the link.
    fs::path resolved = fs::canonical(target, ec);
    if (!ec) target = resolved;
  }

  fs::path folder = target.parent_path();
  const std::string stem = target.filename().string();
  std::FILE* file = nullptr;
  fs::path temporary;
  for (int attempt = 0; attempt < 100 && file == nullptr; ++attempt) {
    temporary = folder / ("." + stem + ".tmp" + std::to_string(attempt));
    errno = 0;
    file = std::fopen(temporary.c_str(), "wbx");  // exclusive: never reuse someone's file
    if (file == nullptr && errno != EEXIST) {
      return FileResult::Failure("cannot create file: " + ErrnoText(errno));
    }
  }
  if (file == nullptr) return FileResult::Failure("cannot create file: no free temporary name");

  auto discard = [&](FileResult failure) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return failure;
  };
  if (std::string failure = WriteAndClose(file, text); !failure.empty()) {
    return discard(FileResult::Failure(failure));
  }
  if (accept) {
    FileResult verdict = accept();
    if (!verdict.ok()) return discard(std::move(verdict));
  }
  if (exists) {
    fs::permissions(temporary, fs::status(target, ec).permissions(), ec);
  }
  fs::rename(temporary, target, ec);
  if (ec) return discard(FileResult::Failure("cannot replace file: " + ec.message()));
  return FileResult::Success();
}

}  // namespace data
