// Text drawing with a warm glyph cache, fills and blits, each reported in
// bytes of pixels touched per second, beside a memcpy of the same bytes:
// the floor no drawing routine can beat.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/graphics/GdiHandle.h"

using namespace lumora;

namespace {

constexpr int Width = 800;
constexpr int Height = 600;

struct TTarget {
  TSurface Surface{Width, Height, 0xFFFFFF};
  TDCHandle DC{CreateSurfaceDC(&Surface, {0, 0}, TRegion(TRect{0, 0, Width, Height}))};
};

void Memcpy(benchmark::State& state, size_t bytes) {
  // One buffer for both ends, with the destination off the source's 4 KiB
  // alignment: equal page offsets would make the copy stall on aliasing.
  std::vector<uint8_t> buffer(2 * bytes + 4096, 1);
  const uint8_t* from = buffer.data();
  uint8_t* to = buffer.data() + bytes + 2112;
  for (auto _ : state) {
    std::memcpy(to, from, bytes);
    benchmark::DoNotOptimize(to);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes));
}

// One grid row of text: 80 characters in the default 8 pt font.
const std::string Row =
    "1003  Sight Diver  Kato Paphos, Cyprus  02.04.1988  1,250.00  Paid  Vessel: Dive";

void BM_TextOut(benchmark::State& state) {
  TTarget t;
  SetBkMode(t.DC, TRANSPARENT);
  TSize size;
  GetTextExtentPoint32(t.DC, Row.data(), int(Row.size()), &size);
  TextOut(t.DC, 0, 0, Row.data(), int(Row.size())); // warms the glyph cache
  int y = 0;
  for (auto _ : state) {
    TextOut(t.DC, 0, y, Row.data(), int(Row.size()));
    y = (y + size.cy) % (Height - size.cy);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * size.cx * size.cy * 4);
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(Row.size()));
}

void BM_TextOutFloor(benchmark::State& state) {
  TTarget t;
  TSize size;
  GetTextExtentPoint32(t.DC, Row.data(), int(Row.size()), &size);
  Memcpy(state, size_t(size.cx) * size.cy * 4);
}

void BM_DrawTextWordBreak(benchmark::State& state) {
  TTarget t;
  SetBkMode(t.DC, TRANSPARENT);
  const std::string text = Row + " " + Row + " " + Row;
  TRect r{0, 0, 200, 200};
  DrawText(t.DC, text.c_str(), -1, &r, DT_WORDBREAK);
  for (auto _ : state) {
    TRect box{0, 0, 200, 200};
    benchmark::DoNotOptimize(DrawText(t.DC, text.c_str(), -1, &box, DT_WORDBREAK | DT_EXPANDTABS));
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(text.size()));
}

void BM_FillRect(benchmark::State& state) {
  TTarget t;
  const int side = int(state.range(0));
  TBrushHandle brush(CreateSolidBrush(clBtnFace));
  const TRect r{0, 0, side, side};
  for (auto _ : state) {
    FillRect(t.DC, &r, brush);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * side * side * 4);
}

void BM_FillRectFloor(benchmark::State& state) {
  const size_t side = size_t(state.range(0));
  Memcpy(state, side * side * 4);
}

void BM_BitBlt(benchmark::State& state) {
  TTarget t;
  const int side = int(state.range(0));
  TDCHandle memory(CreateCompatibleDC(nullptr));
  TBitmapHandle bitmap(CreateCompatibleBitmap(memory, side, side));
  TSelectObject<HBITMAP> select(memory, bitmap);
  for (auto _ : state) {
    BitBlt(t.DC, 0, 0, side, side, memory, 0, 0, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * side * side * 4);
}

void BM_BitBltFloor(benchmark::State& state) {
  const size_t side = size_t(state.range(0));
  Memcpy(state, side * side * 4);
}

// A scroll within one surface: the overlapping copy goes through a buffer.
void BM_ScrollBlit(benchmark::State& state) {
  TTarget t;
  const int side = int(state.range(0));
  for (auto _ : state) {
    BitBlt(t.DC, 0, 0, side, side - 20, t.DC, 0, 20, SRCCOPY);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * side * (side - 20) * 4);
}

} // namespace

BENCHMARK(BM_TextOut);
BENCHMARK(BM_TextOutFloor);
BENCHMARK(BM_DrawTextWordBreak);
BENCHMARK(BM_FillRect)->Arg(32)->Arg(256)->Arg(512);
BENCHMARK(BM_FillRectFloor)->Arg(32)->Arg(256)->Arg(512);
BENCHMARK(BM_BitBlt)->Arg(32)->Arg(256)->Arg(512);
BENCHMARK(BM_BitBltFloor)->Arg(32)->Arg(256)->Arg(512);
BENCHMARK(BM_ScrollBlit)->Arg(256)->Arg(512);

BENCHMARK_MAIN();
