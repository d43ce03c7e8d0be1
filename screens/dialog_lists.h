#pragma once
// What the file dialog's lists show, read through the system layer: the
// files that match the dialog's pattern (DOS rules, "a;b" lists) and the
// subdirectories, hidden names left out.

#include "forms/file_lists.h"

namespace screens {

forms::EntryReader DialogFiles();
forms::EntryReader DialogDirectories();

}  // namespace screens
