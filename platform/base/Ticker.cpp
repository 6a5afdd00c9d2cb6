// The installed maker of tickers (see Ticker.h).
#include "platform/base/Ticker.h"

namespace lumora {

namespace {
TTickerMaker& Maker() {
  static TTickerMaker maker;
  return maker;
}
} // namespace

void SetTickerMaker(TTickerMaker Value) {
  Maker() = std::move(Value);
}

std::unique_ptr<TTicker> MakeTicker(uint32_t IntervalMs, std::function<void()> Tick) {
  return Maker() ? Maker()(IntervalMs, std::move(Tick)) : nullptr;
}

} // namespace lumora
