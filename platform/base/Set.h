// TSet<E>: a set of the enumerators of a plain enum, bit n for the n-th
// enumerator, as the class library's published set properties store them.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace lumora {

/// A set of the enumerators of enum E, bit n for the n-th enumerator, stored in Bits.
template <typename E, typename Bits = uint32_t>
class TSet {
public:
  constexpr TSet() = default;
  /// The set of the listed enumerators.
  constexpr TSet(std::initializer_list<E> items) {
    for (E e : items) FBits |= Bit(e);
  }
  /// The set whose bits are bits, as a form file or a database stores it.
  static constexpr TSet FromBits(Bits bits) {
    TSet s;
    s.FBits = bits;
    return s;
  }

  /// The bits of the set, the form FromBits reads.
  constexpr Bits ToBits() const { return FBits; }
  /// Whether e is in the set.
  constexpr bool Contains(E e) const { return (FBits & Bit(e)) != 0; }
  /// Whether the set holds nothing.
  constexpr bool Empty() const { return FBits == 0; }
  /// Adds or removes e, returning the set for chaining.
  ///@{
  constexpr TSet& Include(E e) {
    FBits |= Bit(e);
    return *this;
  }
  constexpr TSet& Exclude(E e) {
    FBits &= ~Bit(e);
    return *this;
  }
  ///@}

  friend constexpr TSet operator+(TSet a, TSet b) { return FromBits(a.FBits | b.FBits); }
  friend constexpr TSet operator-(TSet a, TSet b) { return FromBits(a.FBits & ~b.FBits); }
  friend constexpr TSet operator*(TSet a, TSet b) { return FromBits(a.FBits & b.FBits); }
  friend constexpr TSet operator+(TSet a, E e) { return a.Include(e); }
  friend constexpr TSet operator-(TSet a, E e) { return a.Exclude(e); }
  friend constexpr bool operator==(TSet a, TSet b) = default;

private:
  static constexpr Bits Bit(E e) { return Bits(1) << static_cast<unsigned>(e); }
  Bits FBits = 0;
};

} // namespace lumora
