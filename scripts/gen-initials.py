#!/usr/bin/env python3
"""Generate resources/pinyin/initials.txt: the pinyin initial of every CJK
Unified Ideograph in U+4E00..U+9FA5, one lower-case ASCII letter per
character, in code point order, with no separators and no trailing newline.

Readings come from ICU's Han-Latin transliterator, run through the `uconv`
command-line tool (Debian package icu-devtools). Needs only the standard
library.

Usage: scripts/gen-initials.py [out-file]
       (default: resources/pinyin/initials.txt in this repository)
"""

import subprocess
import sys
from pathlib import Path

FIRST, LAST = 0x4E00, 0x9FA5
COUNT = LAST - FIRST + 1  # 20902

# Letters pinyin never starts a syllable with; a reading beginning with one of
# these is treated like a reading without any usable letter.
NEVER_INITIAL = set("iuv")

# Characters with several readings, pinned to the one most used in names and
# everyday words so the table does not depend on which reading a given ICU
# version picks. These win over ICU.
FORCED = {
    "一": "y",
    "上": "s",
    "长": "z",  # zhang (长大, 市长), not chang
    "重": "z",  # zhong (重要), not chong
    "厦": "s",  # sha (大厦), as in the common word for building
    "朝": "c",  # chao (朝阳, 朝代)
    "行": "x",  # xing
    "乐": "l",  # le
}

# Used when ICU yields no ASCII letter usable as an initial (the character
# comes back untransliterated). Sorting such characters last is the least
# surprising choice for an index.
FALLBACK = "z"


def transliterate(chars):
    """Return ICU's ASCII reading of each character (one per line in, one per
    line out)."""
    text = "".join(c + "\n" for c in chars)
    out = subprocess.run(
        ["uconv", "-f", "utf-8", "-t", "utf-8", "-x", "Han-Latin; Latin-ASCII"],
        input=text.encode("utf-8"),
        stdout=subprocess.PIPE,
        check=True,
    ).stdout.decode("utf-8")
    lines = out.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if len(lines) != len(chars):
        sys.exit(f"uconv returned {len(lines)} lines for {len(chars)} characters")
    return lines


def initial_of(reading):
    """First ASCII letter of the reading, or None if there is none or it can't
    start a pinyin syllable."""
    for ch in reading.strip().lower():
        if "a" <= ch <= "z":
            return None if ch in NEVER_INITIAL else ch
        if not ch.isspace():
            return None  # untransliterated or punctuation first: not usable
    return None


def main():
    root = Path(__file__).resolve().parent.parent
    out_path = Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources" / "pinyin" / "initials.txt"

    chars = [chr(cp) for cp in range(FIRST, LAST + 1)]
    readings = transliterate(chars)

    letters = []
    fallbacks = []
    for ch, reading in zip(chars, readings):
        letter = initial_of(reading)
        if letter is None:
            letter = FALLBACK
            fallbacks.append(f"U+{ord(ch):04X} {ch} {reading.strip()!r}")
        letters.append(letter)

    changed = []
    for ch, letter in FORCED.items():
        i = ord(ch) - FIRST
        if letters[i] != letter:
            changed.append(f"{ch} {letters[i]}->{letter} (ICU: {readings[i].strip()})")
        letters[i] = letter

    data = "".join(letters)
    assert len(data) == COUNT
    assert all("a" <= c <= "z" and c not in NEVER_INITIAL for c in data)

    out_path.parent.mkdir(parents=True, exist_ok=True)
    out_path.write_bytes(data.encode("ascii"))

    print(f"wrote {out_path} ({len(data)} bytes)")
    print(f"fallback '{FALLBACK}' for {len(fallbacks)} characters:")
    for f in fallbacks:
        print("  " + f)
    print(f"forced rows that differed from ICU: {len(changed)}")
    for c in changed:
        print("  " + c)


if __name__ == "__main__":
    main()
