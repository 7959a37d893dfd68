#!/usr/bin/env python3
"""Holds src/ to the rule that Japanese text is never searched byte by byte.

In code page 932 the second byte of a double-byte character may be any byte from 0x40 to 0x7E
("\\", "|", "[", "_", "@", "~", every ASCII letter: ソ = 83 5C, ポ = 83 7C, ア = 83 41). A plain
byte search for such a byte finds it inside a character. So every line of src/ (the platform's
text layer, which steps characters itself, excepted) is flagged when it

  * calls a byte search (find, rfind, find_first_of, find_last_of, find_first_not_of,
    find_last_not_of, Pos, strchr, strrchr, memchr, strstr, strpbrk, strspn, strcspn, count,
    replace, remove) with a character or string literal among its arguments that holds such a
    byte (a substring searched for: its first byte; a set of bytes: any of them), or
  * tests the last byte of a text against such a byte (back() == '\\\\', s[s.size() - 1] != ']'),
  * tests the byte before a position, or the last but one byte of a text, against a literal that
    may be a trail byte (0x40-0x7E, 0x80-0xFC: s[i - 1] == '|', s[s.size() - 2] == 0x81), or
  * asks whether the byte before a position is a lead byte (IsLeadByte(s[i - 1])): a trail byte
    may itself lie in the lead-byte range (ン = 83 93), so that byte says nothing.

THE RULE: use the character-aware helpers (AnsiPos, AnsiEndsStr, ByteType, LastDelimiter,
IsPathDelimiter, DecodeLineBreaks, the path helpers). Where the text can only be ASCII, keep the
byte search and put the marker "ascii:" with a short reason in a // comment on the same line:

    const std::size_t eq = key.find('_');  // ascii: option keys are ASCII

Where the index before the byte read is a character's start that a character-aware helper found
(LastDelimiter's position), put the marker "char start:" with the helper's name instead.

Only the line of the call is read: keep a flagged call and its literal on one line.
Usage: check-trail-bytes.py [source folder]  (default: the src/ beside this script's folder).
Prints each flagged line and exits 1 when there is one.
       check-trail-bytes.py --planted FOLDER  checks the check itself: in FOLDER every line whose
comment holds "PLANTED" must be flagged and no other line may be.
"""
import os
import re
import sys

MARKER = "ascii:"
MARKERS = (MARKER, "char start:")
SKIPPED = os.path.join("platform", "text")
SET_SEARCHES = {"find_first_of", "find_last_of", "find_first_not_of", "find_last_not_of",
                "strpbrk", "strspn", "strcspn"}
SEARCHES = SET_SEARCHES | {"find", "rfind", "Pos", "strchr", "strrchr", "memchr", "strstr",
                           "count", "replace", "remove"}
CALL = re.compile(r"\b(" + "|".join(sorted(SEARCHES, key=len, reverse=True)) + r")\s*\(")
LAST_BYTE = re.compile(r"(?:\bback\s*\(\s*\)|\[[^\]]*size\s*\(\s*\)\s*-\s*1\s*\])\s*[!=]=\s*"
                       r"('(?:\\.|[^'\\])+')")
# A byte at an index minus one, or at size minus two, compared with a character or number literal
# (either side), and the byte before a position tested for a lead byte.
BEFORE_INDEX = r"\[[^\[\]]*(?:-\s*1|size\s*\(\s*\)\s*-\s*2)\s*\]"
BYTE_LITERAL = r"('(?:\\.|[^'\\])+'|0[xX][0-9a-fA-F]+|\d+)"
BEFORE_COMPARED = re.compile(BEFORE_INDEX + r"\s*[!=]=\s*" + BYTE_LITERAL + r"|" + BYTE_LITERAL +
                             r"\s*[!=]=\s*[\w.>()-]*" + BEFORE_INDEX)
BEFORE_LEAD = re.compile(r"\bIsLeadByte\s*\([^()]*" + BEFORE_INDEX + r"\s*\)")
LITERAL = re.compile(r"""'(?:\\.|[^'\\])+'|"(?:\\.|[^"\\])*\"""")
ESCAPES = {"n": 10, "t": 9, "r": 13, "0": 0, "a": 7, "b": 8, "f": 12, "v": 11,
           "\\": 92, "'": 39, '"': 34, "?": 63}


def literal_bytes(lit):
    """The bytes a C++ literal stands for; characters above ASCII count as lead bytes."""
    body, out, i = lit[1:-1], [], 0
    while i < len(body):
        c = body[i]
        if c != "\\":
            out.append(ord(c) if ord(c) < 128 else 0x81)
            i += 1
            continue
        e = body[i + 1] if i + 1 < len(body) else ""
        m = re.match(r"x([0-9a-fA-F]+)|([0-7]{1,3})", body[i + 1:])
        if m and m.group(1):
            out.append(int(m.group(1), 16) & 0xFF)
            i += 1 + len(m.group(0))
        elif m and m.group(2):
            out.append(int(m.group(2), 8) & 0xFF)
            i += 1 + len(m.group(0))
        else:
            out.append(ESCAPES.get(e, ord(e) if e else 0))
            i += 2
    return out


def is_trail(b):
    return 0x40 <= b <= 0x7E


def may_be_trail(b):
    """Any byte a double-byte character can end in, the lead-byte range included."""
    return 0x40 <= b <= 0x7E or 0x80 <= b <= 0xFC


def byte_literal_bytes(lit):
    if lit[0] == "'":
        return literal_bytes(lit)
    return [int(lit, 0) & 0xFF] if int(lit, 0) <= 0xFF else []


def code_and_comment(line):
    """The line cut at its // comment (outside literals), and the comment."""
    i, quote = 0, None
    while i < len(line):
        c = line[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "'\"":
            quote = c
        elif line.startswith("//", i):
            return line[:i], line[i:]
        i += 1
    return line, ""


def call_arguments(code, start):
    """The text between the parenthesis at start and its partner (to the line's end)."""
    depth, i = 0, start
    while i < len(code):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return code[start + 1:i]
        elif code[i] in "'\"":
            m = LITERAL.match(code, i)
            if m:
                i = m.end() - 1
        i += 1
    return code[start + 1:]


def flagged(code):
    for m in CALL.finditer(code):
        name = m.group(1)
        for lit in LITERAL.findall(call_arguments(code, m.end() - 1)):
            data = literal_bytes(lit)
            if not data:
                continue
            probe = data if (name in SET_SEARCHES or lit[0] == "'") else data[:1]
            if any(is_trail(b) for b in probe):
                return True
    for m in LAST_BYTE.finditer(code):
        if any(is_trail(b) for b in literal_bytes(m.group(1))):
            return True
    for m in BEFORE_COMPARED.finditer(code):
        lit = m.group(1) or m.group(2)
        if any(may_be_trail(b) for b in byte_literal_bytes(lit)):
            return True
    return bool(BEFORE_LEAD.search(code))


def lines_of(root):
    """Every line of the sources below root: (shown place, line number, text)."""
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        if os.path.relpath(folder, root).startswith(SKIPPED):
            continue
        for name in sorted(files):
            if not name.endswith((".cpp", ".h")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    yield os.path.relpath(path, os.path.dirname(root)), number, line.rstrip("\n")


def reported(line):
    code, comment = code_and_comment(line)
    return flagged(code) and not any(marker in comment for marker in MARKERS)


def check(root):
    return [f"{place}:{number}: {line.strip()}" for place, number, line in lines_of(root)
            if reported(line)]


def check_planted(root):
    wrong = []
    for place, number, line in lines_of(root):
        planted = "PLANTED" in code_and_comment(line)[1]
        if reported(line) != planted:
            wrong.append(f"{place}:{number}: {'missed' if planted else 'flagged'}: {line.strip()}")
    return wrong


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--planted":
        wrong = check_planted(os.path.normpath(sys.argv[2]))
        for line in wrong:
            print(line)
        return 1 if wrong else 0
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "src")
    found = check(os.path.normpath(root))
    for line in found:
        print(line)
    if found:
        print(f"\n{len(found)} byte-wise reading(s) that may meet a trail byte: use AnsiPos, "
              f"AnsiEndsStr, ByteType, CharLengthAt or the path helpers, or mark an ASCII-only "
              f"text with '// {MARKER} <why>' on the line.")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
