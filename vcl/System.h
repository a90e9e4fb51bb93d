#pragma once
// The platform's basic types: characters, sets of enumeration values, the
// line break.
#include <cstdint>
#include <initializer_list>

namespace vcl {

// What ends each line of a string list's Text: the line end of the system
// the program runs on.
inline constexpr const char* sLineBreak = "\n";

// A character as key events carry it: one UTF-16 code unit.
using WideChar = char16_t;
using Char = WideChar;

// A set of values of an enumeration with at most 64 members, as the
// platform's `set of` types: [fsBold, fsItalic].
template <class E>
class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items) {
        for (E e : items) bits_ |= bit(e);
    }
    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr TSet& operator<<(E e) { bits_ |= bit(e); return *this; }
    constexpr TSet& operator>>(E e) { bits_ &= ~bit(e); return *this; }
    constexpr TSet operator+(TSet o) const { return FromBits(bits_ | o.bits_); }
    constexpr TSet operator-(TSet o) const { return FromBits(bits_ & ~o.bits_); }
    constexpr TSet operator*(TSet o) const { return FromBits(bits_ & o.bits_); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr std::uint64_t Bits() const { return bits_; }
    static constexpr TSet FromBits(std::uint64_t b) { TSet s; s.bits_ = b; return s; }
    friend constexpr bool operator==(TSet, TSet) = default;

private:
    static constexpr std::uint64_t bit(E e) { return std::uint64_t{1} << static_cast<unsigned>(e); }
    std::uint64_t bits_ = 0;
};

}  // namespace vcl
