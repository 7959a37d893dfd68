#pragma once
// The rule every reader of outside files keeps. Pictures, rich text, sounds, titles, results, data
// files, containers and the registry store come from discs, downloads and other users, so a damaged
// or hostile file must cost no more than a good one of its size:
//
//  - Memory is bounded by a small multiple of the input's size, plus, for a decoded picture, at
//    most kMaxPicturePixels pixels (far above any real study picture). Counts, sizes, indexes and
//    coordinates taken from a file are checked against what the rest of the file can hold, and
//    against the format's own range, before anything is allocated or computed from them.
//  - Time is bounded by the input's size (and, for a picture, by the picture cap): no loop runs on
//    a count from the file that the file's own bytes do not back.
//  - Depth: no recursion whose depth the file decides. Nesting is refused beyond the format's own
//    limit, or handled without recursion.
//  - What breaks the rule is refused as a whole with a clear error: the reader's own error (its
//    exception class, a false result, a "壊れています" message), never another exception escaping,
//    never a part taken silently as the whole. Arithmetic on values from a file is done wide
//    enough that it cannot overflow, and values outside the format are refused, not wrapped.
#include <cstdint>

// The largest decoded picture a reader makes: 64 megapixels.
constexpr std::int64_t kMaxPicturePixels = 64ll * 1024 * 1024;
// The farthest from the origin a position or width taken from a file may lie, in pixels: far
// beyond any screen, yet small enough that positions, sizes and picture sides added together stay
// well inside an int.
constexpr std::int32_t kMaxCoordinate = 1 << 24;
// The message a picture reader refuses a larger picture with.
constexpr const char kPictureTooLargeMessage[] = "Picture is too large (the limit is 64 megapixels)";
