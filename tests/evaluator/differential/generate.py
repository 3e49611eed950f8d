#!/usr/bin/env python3
"""Writes COUNT formulas, one per line (Windows-1251 bytes), for the evaluator's differential check.

Random formulas from the language's grammar with random letter case and blanks, the same mutated
(characters deleted, doubled or replaced by stray bytes) so that every error path is met, and a
fixed set of edge formulas: numeric limits, the power rule's late error, nesting and length limits.
The seed is fixed, so the output depends on COUNT only.
"""
import random
import sys

FUNCTIONS = ["cos", "sin", "tg", "ctg", "arccos", "arcsin", "arctg", "arcctg", "atan", "ch", "sh",
             "th", "cth", "arcch", "arcsh", "arcth", "arccth", "log", "lg", "ln", "exp", "sqr",
             "sqrt", "abs", "sign", "round", "frac", "trunc", "min", "max"]
OPERATORS = ["<", "=", ">", "<=", ">=", "+", "-", "*", "/", "^", "div", "mod", "and", "or", "xor"]
NUMBERS = ["0", "1", "2", "3", "7", "10", "0.5", ".5", "5.", "2.5", "3.5", "-1", "1e3", "1 e 5",
           "2E-3", "7E+ 2", "1e400", "1e-400", "123456789012345678901234", ".1234567890123456789",
           "00012.50", "20000000.0", "0.001", "1e308", "1.7976931348623157e308", "4.9e-324",
           "2147483648", "9223372036854775807", "9.3e18", "1e19", "709.782712893384", "710",
           "$FF", "0xff", "$FFFFFFFF", "$80000000", "$123456789", "0x1F", "0", "1", "2", "0.7"]
BAD_NUMBERS = ["1.2.3", "1e", ".", "2e+", "$", "0x", "1_a", "0X1F"]
TWO = ("atan", "log")
MANY = ("min", "max", "round", "frac", "trunc")
STRAYS = ["?", "\r", "{", "}", "\x01", "\x00", "!", "#", "&", "'", ":", ";", "@", "\\", "`", "|",
          "~", "\xc0", "\xff", "\xa8", "\xb8", "\x7f", "\t", " ", "(", ")", ",", "[", "]", "%", "$",
          "0x", "e", "E", "+", "-", "^", "<", ">", "=", "_", "A"]


def case(rng, word):
    return "".join(c.upper() if rng.random() < 0.3 else c for c in word)


def blank(rng):
    r = rng.random()
    return "" if r < 0.5 else " " if r < 0.85 else "\t" if r < 0.9 else "  "


def atom(rng, depth):
    r = rng.random()
    if r < 0.3 or depth > 4:
        return rng.choice(BAD_NUMBERS if rng.random() < 0.03 else NUMBERS)
    if r < 0.38:
        return case(rng, rng.choice(["pi", "e"]))
    if r < 0.55:
        n = rng.choice(["0", "1", "1", "1", "2", "2", "3"] * 4 + ["4", "01", "1.5", "99999999999999999999"])
        form = rng.random()
        if form < 0.75 or n not in ("1", "2", "3"):
            return "%" + n
        if form < 0.85:
            return "%" + n + "(" + expr(rng, depth + 1) + ")"
        if form < 0.93:
            return "%" + n + "[" + expr(rng, depth + 1) + "]"
        return "%" + n + "[" + expr(rng, depth + 1) + "," + expr(rng, depth + 1) + "]"
    if r < 0.8:
        fn = rng.choice(FUNCTIONS)
        name = case(rng, fn)
        count = 2 if fn in TWO else rng.choice([1, 2, 3]) if fn in MANY else 1
        if rng.random() < 0.05:
            count = rng.choice([0, 1, 2, 3])
        args = ",".join(blank(rng) + expr(rng, depth + 1) + blank(rng) for _ in range(count))
        return name + blank(rng) + "(" + args + ")"
    return "(" + blank(rng) + expr(rng, depth + 1) + blank(rng) + ")"


def expr(rng, depth=0):
    parts = []
    terms = rng.choice([1, 1, 2, 2, 3, 4]) if depth < 4 else 1
    for k in range(terms):
        if k:
            parts.append(blank(rng) + case(rng, rng.choice(OPERATORS)) + blank(rng))
        if rng.random() < 0.15:
            parts.append(rng.choice(["-", "+"]) + blank(rng))
        parts.append(atom(rng, depth))
    return "".join(parts)


def mutate(rng, text):
    chars = list(text)
    for _ in range(rng.choice([1, 1, 2, 3])):
        at = rng.randrange(len(chars) + 1)
        r = rng.random()
        if r < 0.35 and at < len(chars):
            del chars[at]
        elif r < 0.5 and at < len(chars):
            chars.insert(at, chars[at])
        else:
            chars.insert(at, rng.choice(STRAYS))
    return "".join(chars)


def edges():
    yield from [
        "", " ", "1e200 * 1e200", "10^400", "0^0", "0^(-1)", "0^-1", "2^(-2147483648)",
        "2^2147483647", "(-2)^3e9", "(-2)^2147483648", "0.5^3e9", "1e19 div 3", "-9.3e18 mod -1",
        "-9223372036854775807 div -1", "1e300 div 1e-300", "round(1e300)", "trunc(-1e19)",
        "frac(5, 0)", "round(5, 0)", "exp(709.782712893384)", "exp(709.7827128933841)",
        "ch(-709.79)", "ch(710)", "sh(-710)", "th(355)", "th(354.9)", "th(-400)", "cth(1e-17)",
        "cth(0)", "cth(-400)", "arcsh(-1e200)", "arcsh(-1e154)", "arcsh(1e200)", "log(1, 5)",
        "log(2, 8)", "log(8)", "lg(0", "lg(0)", "sqr(1e155)", "sqr(1.34078079299425956e154)",
        "1.34078079299425956e154^2", "1.3407807929942596e154^2", "(-1.3407807929942596e154)^2",
        "3^0.5^2", "(-8)^0.5", "(-8)^0.5^2", "(-8)^0.5^)", "(-8)^0.5^(1+2)", "(-8)^0.5^sin(1)",
        "(-8)^0.5^%1", "(-8)^0.5^%2(3)", "(-8)^0.5^%3", "(-8)^0.5^-1", "(-8)^0.5^ -1",
        "(-8)^0.5^(-1)^2", "(-8)^0.5^2^3", "(-8)^0.5 + 1", "-2^0.5", "0^0.5", "(-8)^(1/3)",
        "%0", "%0 + 1", "%0 * 2", "%1 + %1", "%2 - %1", "%1(2) + %1(2)", "%3 + 1", "%2[1] + %2[1,2]",
        "%2[1,2,3]", "%2[9]", "%2[1.4]", "%2(4", "%4", "%1.5", "% 1", "%", "%x", "1 and -1",
        "2 < = 2", "2 <> 3", "7 mod -3", "min(3)", "max(1, 5, 2)", "min(1,,2)", "atan(1)",
        "atan(1,2,3)", "sin", "sin 1", "xyz", "divx", "-1 or 0", "1 ? 2", "2+3)", "2 3",
        "\xc0\xc1z", "1\x012", "20.0 * lg( %1 * 20000000.0 )", "1/0", "1/0 + 2", "5 div 0.5",
        "sin(%1)", "sin(%0)", "sin(%4)", "sin(%1)^2", "ln(%1)", "lg(%0)", "(-8)^0.5^sin(%1)",
        "12345678", "123456789.25", "1234567812345678", "12345678123456789", "00000000.5",
        "99999999+1", "12345678e2", "1234567 8", "123456780x1", "20000000.0",
        "xxxxxsin(1)", "xxxxxxxxsin(1)", "aaaaaaaapi", "zzzzzzzzdiv", "ARCSINXX(1)", "Sqrt(4)",
    ]
    for depth in (499, 500, 501):
        for open_, close in (("(", ")"), ("sin(", ")"), ("%1(", ")"), ("%2[", "]")):
            yield open_ * depth + "1" + close * depth
    yield "1+" * 9999 + "1"
    yield "1" + " " * 32765
    yield "1" + " " * 32766
    yield "(" * 600 + "1"


def main():
    count = int(sys.argv[1]) if len(sys.argv) > 1 else 6000
    rng = random.Random(20240611)
    lines = list(edges())
    while len(lines) < count:
        text = expr(rng)
        lines.append(mutate(rng, text) if rng.random() < 0.4 else text)
    out = sys.stdout.buffer
    for line in lines[:max(count, len(lines))]:
        out.write(line.replace("\n", " ").encode("latin-1") + b"\n")


main()
