// printf's "%.<p>g" for the short precisions and magnitudes the POV-Ray and
// mesh lines use, made with integer arithmetic on the exact binary value
// (several times faster than the general conversion).
#pragma once
#include <cstddef>

// The text of value under "%.<precision>g" when precision is 1..9 and the
// magnitude lies in [1e-5, 10^precision): at most 16 characters to `out`,
// returns their count. Returns 0 and writes nothing for any other value
// (zeros, tiny, huge and non-finite ones), which the caller formats.
size_t FormatShortGeneral(char* out, double value, int precision);
