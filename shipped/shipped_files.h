#pragma once
// Where a program finds the files shipped with it (databases, fonts): the
// current folder first, then the program's share folder, which sits beside
// the program: <bin>/../share/<project>/ in an installed tree, and
// <bin>/share/<project>/ in the build tree, whose programs sit at its top.
// main() sets the share folder once; until then only the current folder
// counts, so a library used without main() (the unit tests) sees no more.

#include <string>
#include <vector>

namespace shipped {

// The project's folder under share/ (the build defines it).
inline constexpr const char* kShareName = KV_SHARE_NAME;

// The share folder that belongs to a program at `programPath`, "" when
// neither place is a folder. The installed place wins.
std::string ShareFolderBeside(const std::string& programPath);

// The path of the running program (the /proc/self/exe link), "" when unknown.
std::string RunningProgram();

// The share folder of this run: set once by main(); "" (none) until then.
void SetShareFolder(std::string folder);
const std::string& ShareFolder();

// The folders a shipped file is looked for in, in order: "." and then the
// share folder when one is set.
std::vector<std::string> SearchFolders();

// `name` (a path relative to the current folder) when anything of that name
// is there, so the user's own file always wins; else the share folder's copy
// when it has one; else `name` itself, the file that was tried.
std::string FindShippedFile(const std::string& name);

}  // namespace shipped
