#include "bench/support/Figure.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>

namespace Figure {

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void Print(const char* pszName, double value, int nDecimals, const char* pszUnit) {
    std::printf("figure %s %.*f %s\n", pszName, nDecimals, value, pszUnit);
    std::fflush(stdout);
}

}  // namespace Figure
