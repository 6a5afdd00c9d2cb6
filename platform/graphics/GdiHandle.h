// RAII owners for GDI handles, so every path out of a painter releases what
// it made: TGdiHandle<H> owns a pen, brush, font, bitmap or region and
// deletes it; TDCHandle owns a device context; TSelectObject selects an
// object into a context and selects the previous one back when it goes.
#pragma once

#include <utility>

#include "platform/graphics/Gdi.h"

namespace lumora {

/// Owns a pen, brush, font, bitmap or region handle and deletes it (DeleteObject) when it goes.
template <typename H>
class TGdiHandle {
public:
  TGdiHandle() = default;
  /// Takes ownership of handle.
  explicit TGdiHandle(H handle) : FHandle(handle) {}
  ~TGdiHandle() { Reset(); }
  TGdiHandle(const TGdiHandle&) = delete;
  TGdiHandle& operator=(const TGdiHandle&) = delete;
  /// Ownership moves; the handle left behind is null.
  ///@{
  TGdiHandle(TGdiHandle&& other) noexcept : FHandle(other.Release()) {}
  TGdiHandle& operator=(TGdiHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ///@}

  /// The handle, still owned.
  ///@{
  H Get() const { return FHandle; }
  operator H() const { return FHandle; }
  ///@}
  /// Whether a handle is held.
  explicit operator bool() const { return FHandle != nullptr; }
  /// Gives up ownership and returns the handle.
  H Release() { return std::exchange(FHandle, nullptr); }
  /// Deletes the held handle and takes ownership of handle.
  void Reset(H handle = nullptr) {
    if (FHandle) DeleteObject(FHandle);
    FHandle = handle;
  }

private:
  H FHandle = nullptr;
};

/// Owns a pen handle.
using TPenHandle = TGdiHandle<HPEN>;
/// Owns a brush handle.
using TBrushHandle = TGdiHandle<HBRUSH>;
/// Owns a font handle.
using TFontHandle = TGdiHandle<HFONT>;
/// Owns a bitmap handle.
using TBitmapHandle = TGdiHandle<HBITMAP>;
/// Owns a region handle.
using TRegionHandle = TGdiHandle<HRGN>;

/// Owns a device context and deletes it (DeleteDC) when it goes.
class TDCHandle {
public:
  TDCHandle() = default;
  /// Takes ownership of dc.
  explicit TDCHandle(HDC dc) : FDC(dc) {}
  ~TDCHandle() { Reset(); }
  TDCHandle(const TDCHandle&) = delete;
  TDCHandle& operator=(const TDCHandle&) = delete;
  /// Ownership moves; the context left behind is null.
  ///@{
  TDCHandle(TDCHandle&& other) noexcept : FDC(other.Release()) {}
  TDCHandle& operator=(TDCHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  ///@}

  /// The context, still owned.
  ///@{
  HDC Get() const { return FDC; }
  operator HDC() const { return FDC; }
  ///@}
  /// Gives up ownership and returns the context.
  HDC Release() { return std::exchange(FDC, nullptr); }
  /// Deletes the held context and takes ownership of dc.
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
  /// Selects object into dc; the destructor selects the previous object back.
  TSelectObject(HDC dc, H object) : FDC(dc), FPrevious(SelectObject(dc, object)) {}
  ~TSelectObject() {
    if (FPrevious) SelectObject(FDC, FPrevious);
  }
  TSelectObject(const TSelectObject&) = delete;
  TSelectObject& operator=(const TSelectObject&) = delete;
  /// The object that was selected before.
  H Previous() const { return FPrevious; }

private:
  HDC FDC;
  H FPrevious;
};

} // namespace lumora
