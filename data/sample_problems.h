#pragma once

#include <cstdint>

#include "data/problem_data.h"

namespace data {

// Complete problems for the examples, the tests and the benchmarks.

// Resets `problem` and fills it with the example problem TEST CELL A: execution option 1, no
// secondary compression, one foundation layer, one foundation and one fill material of two points
// each, one print time without new fill. Its input data file is examples/TESTCELA.KVI.
void MakeTestCellA(ProblemData& problem);

// Resets `problem` and fills it with restart data continuing TEST CELL A: one new material of three
// points, two new layers (one adds fill, one only prints). Its file is examples/RESTARTA.KVI.
void MakeTestCellARestart(ProblemData& problem);

// Resets `problem` and fills every table to its capacity with a complete problem: 100 foundation
// layers, 30 materials (10 foundation, 20 fill) of 60 points, 100 schedule rows each adding fill.
void FillToCapacity(ProblemData& problem);

// Resets `problem` and fills it with a complete input data problem drawn from `seed` (the same
// seed gives the same problem on every platform): random counts up to the capacities, values of
// every magnitude and digit count, negative elevations, titles with code page 437 characters.
// It passes the full completeness check and the rules the screens enforce; warnings are left to
// chance.
void MakeRandomProblem(ProblemData& problem, uint32_t seed);

// The same for restart data: up to 30 new materials and 99 new layers.
void MakeRandomRestart(ProblemData& problem, uint32_t seed);

}  // namespace data
