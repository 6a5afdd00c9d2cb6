// TTicker: a call repeated every few milliseconds on the user-interface
// thread, for layers that sit below the user interface and cannot name its
// timers (a table that keeps its records current). The user-interface layer
// installs the maker of tickers when it is linked in; without it MakeTicker
// gives none and the program calls what the ticker would have called itself.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace lumora {

/// A repeated call; destroying it stops the calls.
class TTicker {
public:
  virtual ~TTicker() = default;
};

/// Makes a ticker calling Tick every IntervalMs milliseconds.
using TTickerMaker =
    std::function<std::unique_ptr<TTicker>(uint32_t IntervalMs, std::function<void()> Tick)>;

/// Installs the maker (the user-interface layer does, once).
void SetTickerMaker(TTickerMaker Maker);
/// A ticker from the installed maker; null when there is none.
std::unique_ptr<TTicker> MakeTicker(uint32_t IntervalMs, std::function<void()> Tick);

} // namespace lumora
