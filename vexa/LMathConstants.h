// Tolerances shared by the vector, line, polygon and navigation geometry.
// Their exact single-precision values matter: the walking and picking code
// was tuned against them.
#pragma once

// Near-zero, near-horizontal and end-point tests of 2-D and 3-D geometry.
constexpr float kGeometryTolerance = 0.000027f;
// Two slopes closer than this count as parallel (twice the tolerance).
constexpr float kParallelTolerance = 0.000054f;
// An absolute slope above this counts as vertical.
constexpr float kVerticalSlope = 36000.0f;
// What every caller passes to the normalizing operations.
constexpr float kNormalizeTolerance = 0.0001f;
