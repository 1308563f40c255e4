// printf's "%.<P>g" of a float, made with integer arithmetic: the exact
// value rounded to P significant digits (ties to even), written in printf's
// fixed or exponent form with trailing zeros removed. Several times faster
// than the general conversion, for the common case of the text files:
// floats of ordinary size written with a few digits.
#pragma once
#include <cstddef>

// Writes the text of `value` with precision 1..9 to `out` (room for 24
// characters) and returns its length; 0, writing nothing, when the value is
// outside what it handles (zero, non-finite, |value| below 2^-30 or from
// 2^30 on, precision outside 1..9), which the caller then makes itself.
size_t FormatFloatGeneral(char* out, float value, int precision);
