// RAII owners for GDI handles, so every path out of a painter releases what
// it made: TGdiHandle<H> owns a pen, brush, font, bitmap or region and
// deletes it; TDCHandle owns a device context; TSelectObject selects an
// object into a context and selects the previous one back when it goes.
#pragma once

#include <utility>

#include "platform/graphics/Gdi.h"

namespace lumora {

template <typename H>
class TGdiHandle {
public:
  TGdiHandle() = default;
  explicit TGdiHandle(H handle) : FHandle(handle) {}
  ~TGdiHandle() { Reset(); }
  TGdiHandle(const TGdiHandle&) = delete;
  TGdiHandle& operator=(const TGdiHandle&) = delete;
  TGdiHandle(TGdiHandle&& other) noexcept : FHandle(other.Release()) {}
  TGdiHandle& operator=(TGdiHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  H Get() const { return FHandle; }
  operator H() const { return FHandle; }
  explicit operator bool() const { return FHandle != nullptr; }
  H Release() { return std::exchange(FHandle, nullptr); }
  void Reset(H handle = nullptr) {
    if (FHandle) DeleteObject(FHandle);
    FHandle = handle;
  }

private:
  H FHandle = nullptr;
};

using TPenHandle = TGdiHandle<HPEN>;
using TBrushHandle = TGdiHandle<HBRUSH>;
using TFontHandle = TGdiHandle<HFONT>;
using TBitmapHandle = TGdiHandle<HBITMAP>;
using TRegionHandle = TGdiHandle<HRGN>;

class TDCHandle {
public:
  TDCHandle() = default;
  explicit TDCHandle(HDC dc) : FDC(dc) {}
  ~TDCHandle() { Reset(); }
  TDCHandle(const TDCHandle&) = delete;
  TDCHandle& operator=(const TDCHandle&) = delete;
  TDCHandle(TDCHandle&& other) noexcept : FDC(other.Release()) {}
  TDCHandle& operator=(TDCHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }

  HDC Get() const { return FDC; }
  operator HDC() const { return FDC; }
  HDC Release() { return std::exchange(FDC, nullptr); }
  void Reset(HDC dc = nullptr) {
    if (FDC) DeleteDC(FDC);
    FDC = dc;
  }

private:
  HDC FDC = nullptr;
};

/// Selects `object` into `dc` for the guard's lifetime. H is HPEN, HBRUSH,
/// HFONT or HBITMAP.
template <typename H>
class TSelectObject {
public:
  TSelectObject(HDC dc, H object) : FDC(dc), FPrevious(SelectObject(dc, object)) {}
  ~TSelectObject() {
    if (FPrevious) SelectObject(FDC, FPrevious);
  }
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;
  H Previous() const { return FPrevious; }

private:
  HDC FDC;
  H FPrevious;
};

} // namespace lumora
