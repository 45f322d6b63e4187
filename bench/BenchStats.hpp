#pragma once
// The shortest repetition beside Google Benchmark's mean and median: on a shared, loaded machine the
// minimum is the figure least disturbed by others.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace benchstats {

inline void withMin(benchmark::internal::Benchmark* b) {
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
}

} // namespace benchstats
