#pragma once
// The rescue file: the problem as it stands, written without the completeness
// check when the program must end with changes not saved (a hang-up, a
// termination), so that nothing typed is lost. It never replaces a file.

#include <ctime>
#include <string>

#include "data/file_result.h"
#include "data/problem_data.h"

namespace data {

// The name of the rescue file made at `when` (local time), for example
// "VARDELO-RESCUE-20261221-003000.KVI"; the `attempt`-th name after that one
// was taken carries "-2", "-3" ... before the extension.
std::string RescueFileName(std::time_t when, int attempt = 1);

// Writes `problem` into a new file in `folder`, named by RescueFileName for
// `when`: as a restart data file when `restart`, else as an input data file,
// in both cases without the completeness check. The file is created only
// where no file of that name exists (the next name is tried then), written
// whole and flushed to disk. Success: `path` names the file. Failure (reason
// given): no name was free, the values cannot be written (a count beyond its
// table), or the file could not be written, in which case nothing is left.
FileResult WriteRescueFile(const ProblemData& problem, bool restart, const std::string& folder,
                           std::time_t when, std::string* path);

}  // namespace data
