/*
 * Looks for a file in the current folder and then in one share folder, whose path is kept in a
 * single string for the whole process and starts out empty.
 */
#include "shipped/shipped_files.h"

#include <filesystem>
#include <system_error>
#include <utility>

namespace shipped {
namespace {

namespace fs = std::filesystem;

std::string& CurrentShareFolder() {
  static std::string folder;
  return folder;
}

// The link itself is examined, not its target, so a dangling link counts as present; an error
// counts as absent.
bool Exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec)) && !ec;
}

}  // namespace

std::string ShareFolderBeside(const std::string& programPath) {
  if (programPath.empty()) return "";
  const fs::path bin = fs::path(programPath).parent_path();
  const fs::path share = fs::path("share") / kShareName;
  // For /usr/bin/vardelo this tries /usr/share, then /usr/bin/share, each with the project's
  // folder below it.
  for (const fs::path& candidate : {bin.parent_path() / share, bin / share}) {
    std::error_code ec;
    if (fs::is_directory(candidate, ec)) return candidate.lexically_normal().string();
  }
  return "";
}

std::string RunningProgram() {
  std::error_code ec;
  fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // Without a readable /proc link the result is empty, which ShareFolderBeside answers with "".
  return ec ? "" : program.string();
}

void SetShareFolder(std::string folder) { CurrentShareFolder() = std::move(folder); }

const std::string& ShareFolder() { return CurrentShareFolder(); }

std::vector<std::string> SearchFolders() {
  std::vector<std::string> folders{"."};
  if (!ShareFolder().empty()) folders.push_back(ShareFolder());
  return folders;
}

std::string FindShippedFile(const std::string& name) {
  if (Exists(name) || ShareFolder().empty()) return name;
  const fs::path copy = fs::path(ShareFolder()) / name;
  return Exists(copy) ? copy.string() : name;
}

}  // namespace shipped
