#pragma once

#include <algorithm>
#include <vector>

namespace ferolt::bench {

// The middle of a run's timings: one slow pass (a page flush, another process) moves it less than
// the mean.
template<typename T>
double median(std::vector<T> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? double(v[m]) : (double(v[m - 1]) + double(v[m])) / 2;
}

} // namespace ferolt::bench
