#pragma once
// A set of byte values, as the string helpers take them for trimming and keeping characters.
#include <bitset>

class TCharSet {
public:
  TCharSet() = default;
  // Every byte of the text (a literal such as "'-").
  TCharSet(const char* chars)
  {
    for (; *chars; ++chars)
      bits_.set(static_cast<unsigned char>(*chars));
  }
  static TCharSet Range(char first, char last)
  {
    TCharSet s;
    for (int c = static_cast<unsigned char>(first); c <= static_cast<unsigned char>(last); ++c)
      s.bits_.set(c);
    return s;
  }
  bool Contains(unsigned char c) const { return bits_.test(c); }
  bool Contains(char c) const { return Contains(static_cast<unsigned char>(c)); }
  bool Empty() const { return bits_.none(); }

  TCharSet operator+(const TCharSet& o) const
  {
    TCharSet s;
    s.bits_ = bits_ | o.bits_;
    return s;
  }
  TCharSet operator-(const TCharSet& o) const
  {
    TCharSet s;
    s.bits_ = bits_ & ~o.bits_;
    return s;
  }
  TCharSet& operator+=(const TCharSet& o)
  {
    bits_ |= o.bits_;
    return *this;
  }
  bool operator==(const TCharSet& o) const { return bits_ == o.bits_; }

private:
  std::bitset<256> bits_;
};
