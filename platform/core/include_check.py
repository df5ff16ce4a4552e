#!/usr/bin/env python3
"""The core's include check: the compiler launcher of the core's objects
(platform_core, and platform_core_null for the null home).

    include_check.py PROJECT_DIR -- [LAUNCHER...] COMPILER ARGUMENT...

Runs the compile it is given; then has the same compiler, with the same
arguments, preprocess the source with every #include directive kept in its
output (-E -dI), and fails when a file of the project (under PROJECT_DIR)
names a header of POSIX, SDL2, X11, Wayland, fontconfig, FreeType or
Emscripten: the source itself or any header of ours it reaches, a home's
home_state.h among them. The standard library's own includes (libstdc++
brings in pthread.h) are not ours: what counts is the file that names the
header. The output's line markers say which file each directive is in and
through which files the source reached it; each finding names that chain.

-dI rather than -H: -H lists only the headers the compiler opens, and it
does not open a guarded header a second time, so a <sys/types.h> of ours
after <cstdlib> had already brought it would not be listed.
"""
import os
import re
import subprocess
import sys

# Names as written in an #include, by what they belong to.
FORBIDDEN = [
    ("POSIX or Linux", re.compile(
        r"(sys|arpa|net|netinet|linux|asm)/.*"
        r"|(unistd|signal|pthread|fcntl|poll|dlfcn|spawn|sched|semaphore|dirent|termios|pwd|grp"
        r"|netdb|syslog|strings|libgen|glob|fnmatch|regex|aio|mqueue|ucontext|utmpx|wordexp"
        r"|nl_types|iconv|langinfo|monetary|ftw|search|utime|sysexits|err|getopt|pty|paths"
        r"|execinfo|malloc|alloca|mntent|ifaddrs)\.h|csignal")),
    ("SDL2", re.compile(r"SDL2/.*|SDL[^/]*\.h")),
    ("X11", re.compile(r"X11/.*")),
    ("Wayland", re.compile(r"wayland-[^/]*\.h")),
    ("fontconfig", re.compile(r"fontconfig/.*")),
    ("FreeType", re.compile(r"ft2build\.h|freetype2?/.*")),
    ("Emscripten", re.compile(r"emscripten/.*|emscripten\.h")),
]

# Arguments of the compile that the listing leaves out: its output and its
# dependency file, and the step (the listing only preprocesses).
DROPPED_WITH_VALUE = {"-o", "-MF", "-MT", "-MQ"}
DROPPED = {"-c", "-MD", "-MMD"}

LINE_MARKER = re.compile(r'# \d+ "(.*)"((?: \d)*)')
DIRECTIVE = re.compile(r'#\s*(?:include|include_next|import)\s*([<"])([^>"]*)[>"].*')


def forbidden_kind(name):
    for kind, pattern in FORBIDDEN:
        if pattern.fullmatch(name):
            return kind
    return None


def listing_command(compile_command):
    listing = []
    skip = False
    for argument in compile_command:
        if skip:
            skip = False
        elif argument in DROPPED_WITH_VALUE:
            skip = True
        elif argument not in DROPPED:
            listing.append(argument)
    return listing + ["-E", "-dI"]


def findings_of(listing, ours):
    """(kind, the header as written, the files from the source to the one
    that names it) for every forbidden header a file of ours names; None
    when the listing has no directive at all."""
    files = []  # the source, then each header it is in, as the line markers tell
    directives = 0
    findings = []
    for line in listing.splitlines():
        if not line.startswith("#"):
            continue
        marker = LINE_MARKER.fullmatch(line)
        if marker is not None:
            path, flags = marker.group(1), marker.group(2).split()
            if not path.startswith("<"):
                path = os.path.realpath(path)
            if "1" in flags or not files:  # enters a header
                files.append(path)
            elif "2" in flags:  # back in the file that included it
                while len(files) > 1 and files[-1] != path:
                    files.pop()
            else:
                files[-1] = path
            continue
        directive = DIRECTIVE.fullmatch(line)
        if directive is None:
            continue
        directives += 1
        opening, name = directive.groups()
        kind = forbidden_kind(name)
        if kind is not None and ours(files[-1]):
            written = f"<{name}>" if opening == "<" else f'"{name}"'
            findings.append((kind, written, [f for f in files if not f.startswith("<")]))
    return findings if directives > 0 else None


def check(compile_command, project):
    """The listing's verdict: empty when the source is clean."""
    def ours(path):
        return path.startswith(project + os.sep)

    def shown(path):
        return os.path.relpath(path, project) if ours(path) else path

    source = os.path.realpath(compile_command[compile_command.index("-c") + 1])
    listed = subprocess.run(listing_command(compile_command), stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            text=True)
    if listed.returncode != 0:
        return listed.stderr or f"include check: the compiler could not list the includes of {shown(source)}\n"
    findings = findings_of(listed.stdout, ours)
    if findings is None:
        return f"include check: the compiler listed no includes of {shown(source)}\n"
    report = ""
    for kind, written, files in findings:
        report += f"{shown(source)}: the core includes {written} ({kind}):\n"
        report += f"    {shown(files[0])}\n"
        report += "".join(f"      includes {shown(path)}\n" for path in files[1:])
        report += f"      includes {written}\n"
    if report:
        report += ("include check: the core and its home's home_state.h include no header of POSIX or Linux, "
                   "SDL2, X11, Wayland, fontconfig, FreeType or Emscripten (platform/README.md)\n")
    return report


def main():
    project = os.path.realpath(sys.argv[1])
    compile_command = sys.argv[sys.argv.index("--") + 1:]
    status = subprocess.call(compile_command)
    if status != 0:
        return status
    report = check(compile_command, project)
    if not report:
        return 0
    sys.stderr.write(report)
    # No object is left behind, so that the next build checks again.
    os.remove(compile_command[compile_command.index("-o") + 1])
    return 1


if __name__ == "__main__":
    sys.exit(main())
