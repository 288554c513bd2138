// The figures that benchmarks print, each on a line of its own as
// "figure <name> <value> <unit>", and the median they are often taken from.
#pragma once

#include <vector>

namespace Figure {

// The middle value (the upper one of an even count); 0 when there is none.
double Median(std::vector<double> values);
// Prints the figure with the given number of decimals.
void Print(const char* pszName, double value, int nDecimals, const char* pszUnit);

}  // namespace Figure
