/*
 * Wraps the system layer's directory listings as the entry readers of the file dialog, with a
 * failed listing turned into nullopt so that it stays distinct from an empty list.
 */
#include "screens/dialog_lists.h"

#include "system/file_system.h"

namespace screens {
namespace {

std::optional<std::vector<std::string>> Entries(sys::Result<std::vector<std::string>> listed) {
  if (!listed.ok()) return std::nullopt;
  return std::move(listed.value);
}

}  // namespace

forms::EntryReader DialogFiles() {
  return [](const std::string& directory, const std::string& pattern) {
    return Entries(sys::ListFiles(directory, pattern));
  };
}

forms::EntryReader DialogDirectories() {
  return [](const std::string& directory, const std::string&) {
    return Entries(sys::ListDirectories(directory));
  };
}

}  // namespace screens
