#!/usr/bin/env python3
"""Writes the test that compares the Linux build's Win32 subset with the system.

    subset_check.py SUBSET_DIR OUTPUT.cpp

SUBSET_DIR holds the subset's headers (platform/win32_subset/include/platform/win32).
Every declaration at their top level is read: each constant, type, record
(size, alignment, and each member's offset and size) and constexpr helper
becomes a check against mingw-w64's <windows.h> and <mmsystem.h>. Both sets of
names cannot live in one scope, so the output includes the subset's headers
inside `namespace subset`, copies each value it needs into a name of its own
there, and only then includes <windows.h>. Constant values are compared with
static_assert, so one wrong value stops the Windows build; values that are
pointers (IDC_ARROW) cannot be constant expressions and are compared when the
test runs. Function declarations are left alone: the framework's and the
program's build against the system's headers already checks their use.

A declaration the script does not understand stops it, so nothing the subset
adds goes unchecked by accident.
"""

import pathlib
import re
import sys

IDENT = r"[A-Za-z_][A-Za-z_0-9]*"

# Arguments for constexpr helpers: bit patterns with the high bits of each
# half set, so that a wrong mask, shift or sign extension shows.
SAMPLES = ["0xFEDCBA98u", "0x89ABCDEFu", "0x00008001u"]


class Unknown(Exception):
    pass


def strip_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def split_statements(code):
    """Top-level statements: up to a ';' at brace depth 0, or a function body's
    closing brace that is not followed by ';' or a declarator."""
    statements, depth, start, i = [], 0, 0, 0
    while i < len(code):
        c = code[i]
        if c == "{":
            depth += 1
        elif c == "}":
            depth -= 1
            if depth == 0:
                rest = code[i + 1:].lstrip()
                if not rest.startswith(";") and not re.match(IDENT + r"\s*;", rest):
                    statements.append(code[start:i + 1])
                    start = i + 1
        elif c == ";" and depth == 0:
            statements.append(code[start:i])
            start = i + 1
        i += 1
    if code[start:].strip():
        raise Unknown("unterminated declaration: " + code[start:].strip())
    return [" ".join(s.split()) for s in statements if s.strip()]


def members(body, prefix=""):
    """(designator, declaration) for every data member of a record body,
    nested anonymous-typed records included (`struct { ... } u`)."""
    found = []
    for decl in split_statements(body):
        nested = re.fullmatch(r"(?:struct|union) \{(.*)\} (" + IDENT + ")", decl)
        if nested:
            found.append((prefix + nested.group(2), decl))
            found += members(nested.group(1), prefix + nested.group(2) + ".")
            continue
        m = re.fullmatch(r"([A-Za-z_][A-Za-z_0-9:]*\s*\**)\s*(.+)", decl)
        if not m or "(" in decl:
            raise Unknown("record member: " + decl)
        for declarator in m.group(2).split(","):
            name = re.fullmatch(r"\s*\**\s*(" + IDENT + r")\s*(\[[^\]]*\])?\s*", declarator)
            if not name:
                raise Unknown("record member: " + decl)
            found.append((prefix + name.group(1), decl))
    return found


def key(designator):
    return designator.replace(".", "_")


class Check:
    def __init__(self):
        self.system_includes = []
        self.captures = []  # inside namespace subset, after its headers
        self.asserts = []  # after <windows.h>
        self.runtime = []  # EXPECTs in the test
        self.macros = []  # the subset's macros, undefined before <windows.h>

    def constant(self, name, where):
        self.captures.append(f"constexpr auto kValue_{name} = {name};")
        self.asserts.append(
            f'static_assert(SameValue(subset::kValue_{name}, {name}), "{name} ({where}) differs from the system\'s");')

    def type(self, name, where):
        self.captures.append(f"constexpr std::size_t kSize_{name} = sizeof({name});")
        self.captures.append(f"constexpr int kKind_{name} = Kind<{name}>();")
        self.asserts.append(
            f'static_assert(subset::kSize_{name} == sizeof(::{name}), "{name} ({where}) has not the system\'s size");')
        self.asserts.append(
            f'static_assert(subset::kKind_{name} == Kind<::{name}>(), '
            f'"{name} ({where}) differs from the system\'s in signedness or kind");')

    def record(self, name, body, where):
        self.captures.append(f"constexpr std::size_t kSize_{name} = sizeof({name});")
        self.captures.append(f"constexpr std::size_t kAlign_{name} = alignof({name});")
        self.asserts.append(
            f'static_assert(subset::kSize_{name} == sizeof(::{name}), "{name} ({where}) has not the system\'s size");')
        self.asserts.append(
            f'static_assert(subset::kAlign_{name} == alignof(::{name}), '
            f'"{name} ({where}) has not the system\'s alignment");')
        for designator, _ in members(body):
            k = f"{name}_{key(designator)}"
            self.captures.append(f"constexpr std::size_t kOffset_{k} = offsetof({name}, {designator});")
            self.captures.append(
                f"constexpr std::size_t kMemberSize_{k} = sizeof(std::declval<{name}&>().{designator});")
            self.asserts.append(
                f'static_assert(subset::kOffset_{k} == offsetof(::{name}, {designator}), '
                f'"{name}::{designator} ({where}) is not at the system\'s offset");')
            self.asserts.append(
                f'static_assert(subset::kMemberSize_{k} == sizeof(std::declval<::{name}&>().{designator}), '
                f'"{name}::{designator} ({where}) has not the system\'s size");')

    def helper(self, name, params, where):
        types = []
        for param in params.split(","):
            m = re.fullmatch(r"\s*(.+?)\s*" + IDENT + r"\s*", param)
            if not m:
                raise Unknown(f"parameter of {name}: {param}")
            types.append(m.group(1))
        for n, first in enumerate(SAMPLES):
            args = ", ".join(
                f"static_cast<{t}>({SAMPLES[(n + i) % len(SAMPLES)]})" for i, t in enumerate(types))
            self.captures.append(f"constexpr auto kCall{n}_{name} = {name}({args});")
            self.asserts.append(
                f'static_assert(SameValue(subset::kCall{n}_{name}, {name}({args})), '
                f'"{name}({args}) ({where}) differs from the system\'s");')

    def pointer_macro(self, name, where):
        self.captures.append(f"inline const auto kPointer_{name} = {name};")
        self.runtime.append(
            f"EXPECT_EQ(reinterpret_cast<std::uintptr_t>(subset::kPointer_{name}), "
            f'reinterpret_cast<std::uintptr_t>({name})) << "{name} ({where})";')


def read_header(path, check):
    where = path.name
    text = strip_comments(path.read_text()).replace("\\\n", " ")
    code_lines = []
    function_macros = set()
    for line in text.split("\n"):
        stripped = line.strip()
        if not stripped.startswith("#"):
            code_lines.append(line)
            continue
        directive = " ".join(stripped[1:].split())
        if directive == "pragma once" or directive.startswith("include \"") or directive.startswith("undef "):
            continue
        if directive.startswith("include <"):
            check.system_includes.append("#" + directive)
            continue
        m = re.fullmatch(r"define (" + IDENT + r")(\(.*?\))?(?: (.*))?", directive)
        if not m:
            raise Unknown(f"{where}: #{directive}")
        name, params, value = m.groups()
        if params is not None:
            # A macro that declares (its uses are read below); undefined
            # again by the header itself.
            function_macros.add(name)
            continue
        check.macros.append(name)
        if value is None:
            continue  # calling conventions, meaningful on 32-bit Windows only
        if "reinterpret_cast" in value:
            check.pointer_macro(name, where)
        else:
            check.constant(name, where)

    for statement in split_statements("\n".join(code_lines)):
        if statement.startswith("static_assert"):
            continue
        m = re.fullmatch(r"using (" + IDENT + r") = .+", statement)
        if m:
            check.type(m.group(1), where)
            continue
        m = re.fullmatch(r"constexpr [A-Za-z_][A-Za-z_0-9:]* (" + IDENT + r") = .+", statement)
        if m:
            check.constant(m.group(1), where)
            continue
        m = re.fullmatch(r"constexpr [A-Za-z_][A-Za-z_0-9:]* (" + IDENT + r")\((.*?)\) \{.*\}", statement)
        if m:
            check.helper(m.group(1), m.group(2), where)
            continue
        m = re.fullmatch(r"(?:struct|union) (" + IDENT + r") \{(.*)\}", statement)
        if m:
            check.record(m.group(1), m.group(2), where)
            continue
        m = re.fullmatch(r"(" + IDENT + r")\((" + IDENT + r")\)", statement)
        if m and m.group(1) in function_macros:
            check.type(m.group(2), where)  # a declaring macro's use: a handle type
            continue
        # A function declaration: a return type, a name, a parameter list.
        if re.fullmatch(r"[A-Za-z_][A-Za-z_0-9:\s\*]* (" + IDENT + r")\(.*\)", statement) and "=" not in statement:
            continue
        raise Unknown(f"{where}: {statement}")


PRELUDE = """\
// Written by tests/windows_build/subset_check.py from the headers of
// platform/win32_subset/include/platform/win32/ at build time; not to be edited.
//
// Every constant, type, record layout and helper the Linux build's Win32
// subset declares, compared with the system's headers.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>
{system_includes}

namespace {{

// 0 for non-arithmetic types, 1 for signed and 2 for unsigned ones.
template <typename T>
constexpr int Kind() {{
  if constexpr (!std::is_arithmetic_v<T>) return 0;
  else return std::is_signed_v<T> ? 1 : 2;
}}

// Equal as numbers, whatever the two types' widths and signedness.
template <typename A, typename B>
constexpr bool SameValue(A a, B b) {{
  if constexpr (std::is_signed_v<A> == std::is_signed_v<B>) {{
    return a == b;
  }} else if constexpr (std::is_signed_v<A>) {{
    return a >= 0 && static_cast<std::make_unsigned_t<A>>(a) == b;
  }} else {{
    return b >= 0 && a == static_cast<std::make_unsigned_t<B>>(b);
  }}
}}

}}  // namespace

namespace subset {{
{includes}

{captures}
}}  // namespace subset

{undefs}

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>

#include <gtest/gtest.h>

{asserts}

TEST(Win32Subset, PointerConstantsAreTheSystems) {{
{runtime}
}}
"""


def main():
    subset_dir, output = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    check = Check()
    headers = sorted(subset_dir.glob("*.h"))
    try:
        for header in headers:
            read_header(header, check)
    except Unknown as e:
        sys.exit(f"subset_check.py: cannot check this declaration: {e}")
    text = PRELUDE.format(
        system_includes="\n".join(sorted(set(check.system_includes))),
        includes="\n".join(f'#include "platform/win32/{h.name}"' for h in headers),
        captures="\n".join(check.captures),
        undefs="\n".join(f"#undef {m}" for m in check.macros),
        asserts="\n".join(check.asserts),
        runtime="\n".join("  " + line for line in check.runtime) or "  SUCCEED();",
    )
    # Rewritten only when it changes, so that an unchanged subset builds nothing.
    if not output.exists() or output.read_text() != text:
        output.write_text(text)


if __name__ == "__main__":
    main()
