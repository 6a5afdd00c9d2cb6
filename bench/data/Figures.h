// How the data bench prints a figure: "name value unit", then the floor it
// is held against, measured at once after it in the same run, and their
// ratio ("ratio_name 1.23 x"). A new figure is one Compare call.
#pragma once

#include <functional>
#include <string>

namespace lumora::bench {

double Milliseconds(const std::function<void()>& Work, int Repeat = 1);

struct TComparison {
  double Figure = 0;
  double Floor = 0;
};

// Prints the three lines; the floor is named floor_<Name> unless FloorName
// names it.
void Report(const std::string& Name, const char* Unit, TComparison Values,
            const std::string& FloorName = "");
// Measures Figure, then Floor, and reports them.
TComparison Compare(const std::string& Name, const char* Unit,
                    const std::function<double()>& Figure, const std::function<double()>& Floor,
                    const std::string& FloorName = "");

} // namespace lumora::bench
