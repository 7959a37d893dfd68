#pragma once
// The sides of its parent a control keeps its distance to when the parent is resized.
enum TAnchorKind { akLeft, akTop, akRight, akBottom };

// A set of anchors: TAnchors() << akLeft << akTop.
class TAnchors {
public:
  TAnchors() = default;
  TAnchors& operator<<(TAnchorKind a) { bits_ |= 1u << a; return *this; }
  TAnchors& operator>>(TAnchorKind a) { bits_ &= ~(1u << a); return *this; }
  bool Contains(TAnchorKind a) const { return (bits_ >> a) & 1u; }
  bool Empty() const { return bits_ == 0; }
  bool operator==(const TAnchors& o) const { return bits_ == o.bits_; }
  bool operator!=(const TAnchors& o) const { return bits_ != o.bits_; }
  unsigned Bits() const { return bits_; }
private:
  unsigned bits_ = 0;
};
