#pragma once
// The rescue file: the problem as it stands, written without the completeness
// check when the program must end with changes not saved (a hang-up, a
// termination), so that nothing typed is lost. It never replaces a file.

#include <ctime>
#include <string>
#include <vector>

#include "data/file_result.h"
#include "data/problem_data.h"

namespace data {

// The name of the rescue file made at `when` (local time), for example
// "VARDELO-RESCUE-20261221-003000.KVI"; the `attempt`-th name after that one
// was taken carries "-2", "-3" ... before the extension.
std::string RescueFileName(std::time_t when, int attempt = 1);

// Brings the counts of `problem` into the tables a file of its kind holds (restart data when
// `restart`): a count below 0 becomes 0, one beyond its table the table's size (the fill
// materials give way first where both kinds together are too many), a curve of more points than
// a table holds its last point. Returns a sentence for each change: "the number of materials 99
// was written as 30".
std::vector<std::string> FitCountsIntoTables(ProblemData& problem, bool restart);

// Writes `problem` into a new file in `folder`, named by RescueFileName for
// `when`: as a restart data file when `restart`, else as an input data file,
// in both cases without the completeness check, its counts fitted into the
// tables first (FitCountsIntoTables; `fitted` gets the sentences). The file is
// created only where no file of that name exists (the next name is tried
// then), written whole and flushed to disk. Success: `path` names the file.
// Failure (reason given): no name was free, a value is not finite, or the file
// could not be written, in which case nothing is left.
sys::Status WriteRescueFile(const ProblemData& problem, bool restart, const std::string& folder,
                            std::time_t when, std::string* path,
                            std::vector<std::string>* fitted = nullptr);

}  // namespace data
