// Timing for the grid's benchmarks: a case is an untimed Prepare, a timed
// Action and an untimed Verify; a figure is the median of batch means after
// a warm-up, and is printed as a "name value unit" line.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace lumora::bench {

using TClock = std::chrono::steady_clock;

constexpr int WarmUpRuns = 30;
constexpr int Batches = 21;
constexpr double BatchTargetUs = 20000; // a batch long enough to smooth the clock's jitter

// What one figure times: Prepare and Verify run untimed around each timed Action.
struct TCase {
  std::function<void()> Prepare = [] {};
  std::function<void()> Action;
  std::function<void()> Verify = [] {};
};

inline double TimedRunUs(const TCase& Case) {
  Case.Prepare();
  const auto start = TClock::now();
  Case.Action();
  const auto end = TClock::now();
  Case.Verify();
  return std::chrono::duration<double, std::micro>(end - start).count();
}

// The median over batches of the mean time of one Action.
inline double MedianBatchMeanUs(const TCase& Case) {
  double warmUpUs = 0;
  for (int i = 0; i < WarmUpRuns; ++i)
    warmUpUs += TimedRunUs(Case);
  const int batchSize = std::max(10, int(BatchTargetUs / std::max(1.0, warmUpUs / WarmUpRuns)));
  std::vector<double> means;
  for (int b = 0; b < Batches; ++b) {
    double sumUs = 0;
    for (int i = 0; i < batchSize; ++i)
      sumUs += TimedRunUs(Case);
    means.push_back(sumUs / batchSize);
  }
  std::nth_element(means.begin(), means.begin() + Batches / 2, means.end());
  return means[Batches / 2];
}

// The median of single runs after a few warm-ups, for actions that take
// milliseconds each, where batches would run for minutes.
inline double MedianRunUs(const TCase& Case, int Runs = 15) {
  for (int i = 0; i < 3; ++i)
    TimedRunUs(Case);
  std::vector<double> runs;
  for (int i = 0; i < Runs; ++i)
    runs.push_back(TimedRunUs(Case));
  std::nth_element(runs.begin(), runs.begin() + Runs / 2, runs.end());
  return runs[size_t(Runs / 2)];
}

inline void Print(const char* Name, double Value, const char* Unit) {
  std::printf("%s %.2f %s\n", Name, Value, Unit);
}

} // namespace lumora::bench
