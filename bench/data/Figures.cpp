// Timing and printing of the data bench's figures.
#include "bench/data/Figures.h"

#include <chrono>
#include <cstdio>

namespace lumora::bench {

// The mean time of one run: the clock is read once around the whole loop, so Repeat must be at
// least 1. The steady clock keeps a change of the system time out of the figure.
double Milliseconds(const std::function<void()>& Work, int Repeat) {
  auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < Repeat; ++i)
    Work();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
             .count() /
         Repeat;
}

void Report(const std::string& Name, const char* Unit, TComparison Values,
            const std::string& FloorName) {
  const std::string floorName = FloorName.empty() ? "floor_" + Name : FloorName;
  const std::string ratioName = "ratio_" + Name;
  std::printf("%-36s %14.3f %s\n", Name.c_str(), Values.Figure, Unit);
  std::printf("%-36s %14.3f %s\n", floorName.c_str(), Values.Floor, Unit);
  // A figure of 3 over a floor of 2 prints 1.50 x; a ratio of 0.0046 would read 0.00 with two
  // decimals, so it prints as 0.0046 x. A floor of zero or less gives no ratio and prints a dash.
  const double ratio = Values.Floor > 0 ? Values.Figure / Values.Floor : 0;
  // Two decimals; two digits that count for a figure far under its floor.
  if (Values.Floor <= 0)
    std::printf("%-36s %14s x\n", ratioName.c_str(), "-");
  else if (ratio < 0.01)
    std::printf("%-36s %14.2g x\n", ratioName.c_str(), ratio);
  else
    std::printf("%-36s %14.2f x\n", ratioName.c_str(), ratio);
  std::fflush(stdout);
}

TComparison Compare(const std::string& Name, const char* Unit,
                    const std::function<double()>& Figure, const std::function<double()>& Floor,
                    const std::string& FloorName) {
  TComparison values;
  // Two statements fix the order; as arguments of one call the two could run in either.
  values.Figure = Figure();
  values.Floor = Floor();
  Report(Name, Unit, values, FloorName);
  return values;
}

} // namespace lumora::bench
