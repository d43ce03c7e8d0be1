#pragma once
// Edits of the problem's tables that keep them consistent: the materials
// with their curves moved, erased and opened as one, the curve's point count,
// the sub-layers of every layer. Every position is kept inside its table.

#include "data/problem_data.h"

namespace data {

// The material position the material screens edit: CurrentItem, kept inside
// the table (1..30) whatever it holds.
int MaterialPosition(const ProblemData& pd);

// The material positions in use: the new dredged fill materials of a
// restart, else the compressible foundation and dredged fill materials;
// never more than the table holds.
int MaterialsInUse(const ProblemData& pd);

// Material `to` takes the values of material `from`, its curve included.
void CopyMaterial(ProblemData& pd, int from, int to);
// Material `c` and its curve become empty.
void ClearMaterial(ProblemData& pd, int c);

// Material s takes the place of the erased one: every material from s to
// last - 1 takes the values of the one after it (its identification number,
// specific gravity, ratios, point count and whole curve) and position `last`
// becomes empty. Positions outside 1..30 are left alone.
void EraseMaterial(ProblemData& pd, int s, int last);

// Opens `count` empty positions directly after the `foundation` compressible
// foundation materials, moving the `fill` dredged fill materials that follow
// them up. Nothing moves beyond position 30.
void InsertFoundationMaterials(ProblemData& pd, int foundation, int fill, int count);

// Point p of material c is empty: all three of its values are 0.
bool EmptyCurvePoint(const ProblemData& pd, int c, int p);

// Scans the points 1..last of material c and stops at the first empty one:
// Material(c,5) becomes the number of points before it, or `last` when none
// is empty. Returns the point where the scan stopped (the empty point, or
// `last`). `last` is kept to 0..60 and c to the table.
int CountCurvePoints(ProblemData& pd, int c, int last);

// Every layer of the problem divided into `subLayers`: the compressible
// foundation layers, the first dredged fill layer and each print time that
// places new fill (a positive thickness). The rows in use only.
void SetSubLayers(ProblemData& pd, float subLayers);

}  // namespace data
