#!/usr/bin/python3 -IS
"""Runs one test's command and, when it does not end, says what hung.

  watchdog.py --deadline SECONDS [--grace SECONDS] [--gdb-time SECONDS] -- command [args...]

The command's standard output and error go through pipes of the watchdog's
own and are forwarded as they come; its exit code is the watchdog's. When
the deadline passes, or the test has finished (its process exited, or
GoogleTest printed its "[  PASSED  ]" summary) and something still holds
its output or lingers after --grace seconds, the watchdog first writes to
standard error the processes under the test with their command lines, the
processes that hold the test's output pipe, and every thread's stack of
each (gdb, at most --gdb-time seconds); then it kills them all and exits
with 124 after one line that says what happened.

The watchdog is a child subreaper (PR_SET_CHILD_SUBREAPER): whatever the
test starts stays under it when its parent goes, so a daemonised server is
still found by its parent pid, reaped when it ends and killed at the end;
CTest's own kill, which walks the tree by parent pid, reaches it too. When
the watchdog is told to stop (SIGINT, SIGTERM, SIGHUP; SIGTERM also comes
when CTest goes, PR_SET_PDEATHSIG), the test gets the signal, a moment to
clean up, and then whatever is left is killed.
"""

import ctypes
import os
import re
import select
import signal
import subprocess
import sys
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
HANG_EXIT = 124
# GoogleTest's summary line, the last thing a test binary prints.
SUMMARY = re.compile(rb"^\[  PASSED  \] (\d+) tests?\.", re.M)
FAILED = re.compile(rb"^\[  FAILED  \] ", re.M)
# What a stopped test's own process gets to end before the rest is killed.
STOP_GRACE = 3.0


def log(text):
    os.write(2, ("watchdog: " + text + "\n").encode(errors="replace"))


def prctl(option, value):
    try:
        libc = ctypes.CDLL(None, use_errno=True)
        return libc.prctl(option, value, 0, 0, 0) == 0
    except (OSError, AttributeError):
        return False


# The process table, read from /proc.

def read_stat(pid):
    """(state, parent pid) of a process, or None once it is gone."""
    try:
        with open(f"/proc/{pid}/stat", "rb") as stat:
            line = stat.read()
    except OSError:
        return None
    # "pid (name) S ppid ...": the name may hold blanks and parentheses.
    fields = line[line.rfind(b")") + 2:].split()
    return fields[0].decode(), int(fields[1])


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            argv = cmdline.read().rstrip(b"\0").split(b"\0")
    except OSError:
        return "?"
    text = " ".join(arg.decode(errors="replace") for arg in argv)
    if text:
        return text
    try:
        with open(f"/proc/{pid}/comm") as comm:
            return "[" + comm.read().strip() + "]"
    except OSError:
        return "?"


def program_name(pid):
    """The file name of the program a process runs, as a short name for it."""
    return os.path.basename(command_line(pid).split(" ")[0]) or "?"


def wait_channel(pid):
    try:
        with open(f"/proc/{pid}/wchan") as wchan:
            channel = wchan.read().strip()
    except OSError:
        return ""
    return "" if channel in ("", "0") else channel


def all_pids():
    return [int(name) for name in os.listdir("/proc") if name.isdigit()]


def descendants(root):
    """The live processes under root, each with its parent, in tree order."""
    children = {}
    for pid in all_pids():
        stat = read_stat(pid)
        if stat is not None and stat[0] != "Z":
            children.setdefault(stat[1], []).append(pid)
    ordered = []

    def walk(pid, depth):
        for child in sorted(children.get(pid, [])):
            ordered.append((child, depth))
            walk(child, depth + 1)

    walk(root, 0)
    return ordered


def pipe_holders(pipes):
    """{pid: [(fd, pipe name), ...]} for every process that has one of the
    pipes (given as {inode: name}) open, the watchdog itself left out."""
    holders = {}
    links = {f"pipe:[{inode}]": name for inode, name in pipes.items()}
    for pid in all_pids():
        if pid == os.getpid():
            continue
        try:
            fds = os.listdir(f"/proc/{pid}/fd")
        except OSError:
            continue
        for fd in fds:
            try:
                target = os.readlink(f"/proc/{pid}/fd/{fd}")
            except OSError:
                continue
            if target in links:
                holders.setdefault(pid, []).append((int(fd), links[target]))
    return holders


# The report.

def gdb_stacks(pids, seconds):
    """Every thread's stack of each process, gdb attached to all at once."""
    environment = dict(os.environ, DEBUGINFOD_URLS="")
    running = {}
    for pid in pids:
        try:
            running[pid] = subprocess.Popen(
                ["gdb", "-nx", "-batch", "-p", str(pid),
                 "-iex", "set debuginfod enabled off", "-ex", "set pagination off",
                 "-ex", "thread apply all bt"],
                stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                env=environment)
        except OSError as error:
            return {pid: f"    (no stacks: gdb cannot run: {error})" for pid in pids}
    end = time.monotonic() + seconds
    stacks = {}
    for pid, gdb in running.items():
        try:
            output, _ = gdb.communicate(timeout=max(0.1, end - time.monotonic()))
        except subprocess.TimeoutExpired:
            gdb.kill()
            output, _ = gdb.communicate()
            output += f"\n(gdb gave up after {seconds:g} s)".encode()
        stacks[pid] = summarise_gdb(output.decode(errors="replace"))
    return stacks


def summarise_gdb(output):
    """The threads and their frames; gdb's chatter about symbols and LWPs left out."""
    kept = []
    for line in output.splitlines():
        if re.match(r"(Thread \d|#\d)", line):
            kept.append(line)
        elif re.search(r"ptrace|not permitted|No such process|gave up|Could not attach", line):
            kept.append(line)
        elif line == "" and kept and kept[-1] != "":
            kept.append("")
    while kept and kept[-1] == "":
        kept.pop()
    if not kept:
        kept = output.splitlines()[-5:] or ["(gdb printed nothing)"]
    return "\n".join("    " + line if line else "" for line in kept)


def report(headline, test_pid, pipes, gdb_time):
    """Writes what is still running under the test and who holds its output;
    returns the processes found."""
    tree = descendants(os.getpid())
    holders = pipe_holders(pipes)
    in_tree = {pid for pid, _ in tree}
    outside = sorted(pid for pid in holders if pid not in in_tree)
    lines = [headline,
             "watchdog: the processes under the test (pid, state, command line; [kernel wait]):"]
    for pid, depth in tree + [(pid, 0) for pid in outside]:
        stat = read_stat(pid)
        state = stat[0] if stat else "gone"
        channel = wait_channel(pid)
        note = "  (the test's own process)" if pid == test_pid else ""
        if pid in outside:
            note = f"  (not under the test: parent {stat[1] if stat else '?'})"
        lines.append(f"  {'  ' * depth}{pid} {state} {command_line(pid)}"
                     f"{'  [' + channel + ']' if channel else ''}{note}")
    if not tree and not outside:
        lines.append("  (none)")
    lines.append("watchdog: the processes holding the test's output open:")
    for pid in sorted(holders):
        by_pipe = {}
        for fd, name in sorted(holders[pid]):
            by_pipe.setdefault(name, []).append(str(fd))
        fds = "; ".join(f"fd {', '.join(fds)} ({name})" for name, fds in by_pipe.items())
        lines.append(f"  {pid} {command_line(pid)}: {fds}")
    if not holders:
        lines.append("  (none)")
    os.write(2, ("\n".join(lines) + "\n").encode(errors="replace"))
    targets = [pid for pid, _ in tree] + outside
    if targets:
        log(f"every thread's stack (gdb, at most {gdb_time:g} s):")
        stacks = gdb_stacks(targets, gdb_time)
        for pid in targets:
            os.write(2, f"  --- {pid} {command_line(pid)}\n{stacks[pid]}\n"
                     .encode(errors="replace"))
    return targets


def kill_all(extra):
    """Stops, then kills every process under the watchdog and the given
    others, until none is left; returns how many were killed."""
    killed = set()
    for _ in range(50):
        victims = [pid for pid, _ in descendants(os.getpid())]
        victims += [pid for pid in extra if pid not in killed and read_stat(pid)]
        victims = [pid for pid in victims if pid not in killed or read_stat(pid)]
        if not victims:
            break
        # Stopped first, so that none of them starts another meanwhile.
        for sig in (signal.SIGSTOP, signal.SIGKILL):
            for pid in victims:
                try:
                    os.kill(pid, sig)
                except OSError:
                    pass
        killed.update(victims)
        reap()
        time.sleep(0.02)
    reap()
    return len(killed)


def has_children():
    """Whether anything still runs under the watchdog: as a subreaper, it is
    the parent of whatever the test left, so one look at its own children
    is enough."""
    try:
        os.waitid(os.P_ALL, 0, os.WEXITED | os.WNOHANG | os.WNOWAIT)
    except ChildProcessError:
        return False
    return True


def reap():
    """Reaps every ended child (the test's process and the orphans that came
    to the subreaper); returns {pid: exit code}."""
    ended = {}
    while True:
        try:
            pid, status = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            break
        if pid == 0:
            break
        ended[pid] = os.waitstatus_to_exitcode(status)
    return ended


def exit_code_text(code):
    if code < 0:
        try:
            return f"killed by {signal.Signals(-code).name}"
        except ValueError:
            return f"killed by signal {-code}"
    return f"exit code {code}"


def finish(exit_code):
    """Ends as the test's process ended: with its exit code, or killed by
    the same signal (so that CTest reports a crash as a crash)."""
    if exit_code >= 0:
        sys.exit(exit_code)
    import resource
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    signal.signal(-exit_code, signal.SIG_DFL)
    os.kill(os.getpid(), -exit_code)
    sys.exit(128 - exit_code)


def main():
    options = {"--deadline": None, "--grace": 10.0, "--gdb-time": 20.0}
    arguments = sys.argv[1:]
    try:
        while arguments and arguments[0] in options:
            options[arguments[0]] = float(arguments[1])
            arguments = arguments[2:]
    except (IndexError, ValueError):
        arguments = []
    command = arguments[1:] if arguments[:1] == ["--"] else arguments
    if options["--deadline"] is None or not command:
        sys.stderr.write("usage: " + __doc__.split("\n\n")[1].strip() + "\n")
        sys.exit(2)
    deadline_seconds, grace, gdb_time = (options[name] for name in options)

    started = time.monotonic()
    parent = os.getppid()
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    if os.getppid() != parent:
        sys.exit(128 + signal.SIGTERM)

    # One pipe where standard output and error are one (as under CTest), so
    # that their order is kept; two where they differ (test discovery).
    out, err = os.fstat(1), os.fstat(2)
    shared = (out.st_dev, out.st_ino) == (err.st_dev, err.st_ino)
    if shared:
        read_out, write_out = os.pipe()
        streams = {read_out: 1}
        child_out = child_err = write_out
    else:
        read_out, child_out = os.pipe()
        read_err, child_err = os.pipe()
        streams = {read_out: 1, read_err: 2}
    pipes = {os.fstat(fd).st_ino: ("standard output and error" if shared else
                                   "standard output" if target == 1 else "standard error")
             for fd, target in streams.items()}

    wake_read, wake_write = os.pipe()
    os.set_blocking(wake_write, False)
    signal.set_wakeup_fd(wake_write)
    stop = []
    signal.signal(signal.SIGCHLD, lambda *_: None)
    for sig in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
        signal.signal(sig, lambda number, _: stop.append(number))

    try:
        test = subprocess.Popen(command, stdout=child_out, stderr=child_err, close_fds=True)
    except OSError as error:
        log(f"cannot run {command[0]}: {error}")
        sys.exit(127)
    for fd in {child_out, child_err}:
        os.close(fd)

    deadline = started + deadline_seconds
    finished_at = None     # when the test's process exited or printed its summary
    exit_code = None
    summary = None         # GoogleTest's count of passed tests, once printed
    failed = False
    tail = b""
    while True:
        now = time.monotonic()
        if stop:
            break
        if exit_code is not None and not streams:
            if not has_children():
                finish(exit_code)
        if now >= deadline or (finished_at is not None and now >= finished_at + grace):
            break
        limit = deadline if finished_at is None else min(deadline, finished_at + grace)
        if exit_code is not None and not streams:
            limit = min(limit, now + 0.05)  # lingering processes end without a signal to us
        try:
            ready, _, _ = select.select(list(streams) + [wake_read], [], [], max(0, limit - now))
        except InterruptedError:
            ready = []
        for fd in ready:
            if fd == wake_read:
                os.read(wake_read, 512)
                continue
            data = os.read(fd, 65536)
            if not data:
                os.close(fd)
                del streams[fd]
                continue
            try:
                os.write(streams[fd], data)
            except BrokenPipeError:
                pass  # nobody reads any more; the test still gets to end
            if streams[fd] == 1 and summary is None:
                text = tail + data
                failed = failed or FAILED.search(text) is not None
                match = SUMMARY.search(text)
                if match:
                    summary = int(match.group(1))
                    finished_at = finished_at or time.monotonic()
                tail = text[-256:]
        ended = reap()
        if test.pid in ended:
            exit_code = ended[test.pid]
            test.returncode = exit_code
            finished_at = finished_at or time.monotonic()

    # Whatever is left of the output so far goes before the report.
    for fd, target in list(streams.items()):
        os.set_blocking(fd, False)
        try:
            while data := os.read(fd, 65536):
                os.write(target, data)
        except (BlockingIOError, BrokenPipeError):
            pass
    exit_code = exit_code if exit_code is not None else reap().get(test.pid)

    if stop:
        name = signal.Signals(stop[0]).name
        if exit_code is None:
            try:
                test.send_signal(stop[0])
            except OSError:
                pass
        # The test's own process cleans up (with-xvfb.sh stops its server);
        # what is left once it is gone is killed at once.
        end = time.monotonic() + STOP_GRACE
        while exit_code is None and time.monotonic() < end:
            exit_code = reap().get(test.pid)
            time.sleep(0.02)
        count = kill_all([])
        log(f"stopped by {name}; {count} process(es) of the test were still running and are killed")
        sys.exit(128 + stop[0])

    elapsed = time.monotonic() - started
    if finished_at is None:
        headline = (f"watchdog: the test did not end within its deadline of "
                    f"{deadline_seconds:g} s; here is what was running")
        verdict = f"the test did not end within {deadline_seconds:g} s"
    else:
        if exit_code is not None:
            how = "passed" if exit_code == 0 else f"failed ({exit_code_text(exit_code)})"
            what = f"its process ended with {exit_code_text(exit_code)}"
        else:
            how = "passed" if summary and not failed else "failed"
            what = "GoogleTest printed its summary, but its process did not exit"
        holders = pipe_holders(pipes)
        if holders:
            names = ", ".join(f"{pid} ({program_name(pid)})" for pid in sorted(holders))
            hold = f"its output is still held open by {names}"
        else:
            hold = f"{len(descendants(os.getpid()))} process(es) it started still run"
        headline = f"watchdog: the test {how}, then did not end: {what}; {grace:g} s later {hold}"
        verdict = f"the test {how}, then did not end: {hold}"
    found = report(headline, test.pid if exit_code is None else None, pipes, gdb_time)
    count = kill_all(found)
    log(f"{verdict}; {count} process(es) killed after {elapsed:.1f} s")
    sys.exit(HANG_EXIT)


if __name__ == "__main__":
    main()
