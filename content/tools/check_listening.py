#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What makes the handbook hard to follow by ear, counted per section.

- Deferrals: phrases that send the reader off to find a key or a command
  alone ("przeglądając menu", "program odczytu ekranu poda") instead of
  giving it.
- Cross-references: each word that starts "podrozdzia". The reading window
  has no links, so each one is a trip back through the table of contents.
- Long sentences: more than 40 words, too long to hold while listening.

Prints a table and fails when the book's totals pass the limits below.
Usage: check_listening.py TEXTS_DIR
"""
import re
import sys
from pathlib import Path

MAX_DEFERRALS = 0
MAX_CROSS_REFERENCES = 25
MAX_LONG_SENTENCES = 5
LONG_SENTENCE_WORDS = 40

DEFERRALS = [
    r"przeglądając\s+menu",
    r"program\s+odczytu\s+ekranu\s+poda\b",
    r"\bpoda\s+program\s+odczytu\s+ekranu",
    r"(?:podaje|poda|wskaże|wskazuje)\s+pomoc\s+programu",
    r"wykaz\s+skrótów\s+w\s+pomocy",
    r"\bjeśli\s+okno\b",
    r"\bsprawdźmy\b",
    r"\bjeśli\s+je\s+ma\b",
    r"jeśli\s+program\s+na\s+to\s+pozwala",
    r"znajdziemy\s+w\s+menu",
    r"szukamy\s+opcji",
    r"w\s+ich\s+pomocy",
    r"może\s+też\s+przechowywać",
]
CROSS_REFERENCE = re.compile(r"\bpodrozdzia\w*", re.IGNORECASE)

# A full stop after one of these does not end a sentence.
ABBREVIATIONS = {
    "np", "tzn", "tj", "itp", "itd", "m.in", "ok", "r", "nr", "art", "ust", "pkt",
    "ul", "godz", "zob", "por", "wg", "tzw", "dr", "prof", "im", "ds", "str", "s",
    "min", "maks", "ang", "pol", "poz", "lit", "zł", "tys", "mln", "cd",
}
SENTENCE_END = re.compile(r"(?<=[.!?])[”)]?\s+(?=[„(]?[A-ZĄĆĘŁŃÓŚŹŻ0-9])")


def sentences(paragraph):
    """The paragraph's sentences, split at a full stop, question or
    exclamation mark followed by a capital or a digit, but not after an
    abbreviation or inside a key name such as "Ctrl+." (no space follows)."""
    parts, start = [], 0
    for match in SENTENCE_END.finditer(paragraph):
        before = paragraph[start:match.start()].rstrip("”)")
        last_word = re.split(r"\s", before)[-1].rstrip(".").lower() if before else ""
        if before.endswith(".") and last_word in ABBREVIATIONS:
            continue
        parts.append(paragraph[start:match.start()])
        start = match.end()
    parts.append(paragraph[start:])
    return [p.strip() for p in parts if p.strip()]


def words(sentence):
    return [w for w in sentence.split() if re.search(r"\w", w)]


def count(text):
    deferrals = sum(len(re.findall(p, text, re.IGNORECASE)) for p in DEFERRALS)
    cross = len(CROSS_REFERENCE.findall(text))
    long_sentences = []
    for paragraph in text.split("\r\n")[1:]:
        for sentence in sentences(paragraph):
            n = len(words(sentence))
            if n > LONG_SENTENCE_WORDS:
                long_sentences.append((n, sentence))
    return deferrals, cross, long_sentences


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip().splitlines()[-1], file=sys.stderr)
        return 2
    totals = [0, 0, 0]
    print(f"{'section':8} {'deferrals':>9} {'cross-refs':>10} {'>40 words':>9}")
    long_all = []
    for i in range(10):
        path = Path(argv[1]) / f"PLIK{i}.txt"
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        deferrals, cross, long_sentences = count(text)
        totals[0] += deferrals
        totals[1] += cross
        totals[2] += len(long_sentences)
        long_all += [(i, n, s) for n, s in long_sentences]
        print(f"PLIK{i:<4} {deferrals:9} {cross:10} {len(long_sentences):9}")
    print(f"{'total':8} {totals[0]:9} {totals[1]:10} {totals[2]:9}")
    print(f"{'limit':8} {MAX_DEFERRALS:9} {MAX_CROSS_REFERENCES:10} {MAX_LONG_SENTENCES:9}")
    for i, n, s in long_all:
        print(f"  PLIK{i}, {n} words: {s[:100]}…")
    failed = (totals[0] > MAX_DEFERRALS or totals[1] > MAX_CROSS_REFERENCES
              or totals[2] > MAX_LONG_SENTENCES)
    if failed:
        print("The handbook passes a limit above.")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
