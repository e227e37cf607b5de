"""Runs the program on a bare pseudo-terminal, for what tmux cannot show: a terminal that
stops reading, and a process that runs out of stack. Each check prints one line and exits
non-zero on failure. Usage: bare_pty.py PROGRAM blocked-output | small-stack"""

import fcntl
import os
import resource
import select
import signal
import struct
import subprocess
import sys
import termios
import time

MENU_PROMPT = b"or Q(uit program) ...."


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


class Pty:
    """A terminal of 80 x 25 that nobody else uses."""

    def __init__(self):
        self.master, self.slave = os.openpty()
        fcntl.ioctl(self.slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        self.modes = termios.tcgetattr(self.slave)
        self.flags = fcntl.fcntl(self.slave, fcntl.F_GETFL)

    def start(self, program, env=None, stack_limit=None):
        def limit_stack():
            resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
            if stack_limit:
                resource.setrlimit(resource.RLIMIT_STACK, (stack_limit, stack_limit))

        return subprocess.Popen([program], stdin=self.slave, stdout=self.slave,
                                stderr=subprocess.DEVNULL, env=dict(os.environ, **(env or {})),
                                start_new_session=True, preexec_fn=limit_stack)

    def read_until(self, wanted, process, seconds=5):
        """What the program sends until `wanted` is among it, it ends, or time runs out."""
        sent = b""
        deadline = time.monotonic() + seconds
        while wanted not in sent and time.monotonic() < deadline:
            ready, _, _ = select.select([self.master], [], [], 0.05)
            if ready:
                try:
                    sent += os.read(self.master, 65536)
                except OSError:
                    break
            elif process.poll() is not None:
                break
        return sent

    def unread_input(self):
        count = fcntl.ioctl(self.slave, termios.FIONREAD, struct.pack("i", 0))
        return struct.unpack("i", count)[0]

    def restored(self):
        return (termios.tcgetattr(self.slave) == self.modes
                and fcntl.fcntl(self.slave, fcntl.F_GETFL) == self.flags)

    def close(self):
        os.close(self.master)
        os.close(self.slave)


def wait_until(what, check, seconds=10):
    deadline = time.monotonic() + seconds
    while not check():
        if time.monotonic() > deadline:
            fail("timed out waiting for " + what)
        time.sleep(0.05)


def check_blocked_output(program):
    """Once the terminal stops reading, SIGTERM still ends the program within a second."""
    pty = Pty()
    process = pty.start(program)
    if MENU_PROMPT not in pty.read_until(MENU_PROMPT, process):
        fail("no menu")
    # From here nothing reads the terminal. B shows a page, M the menu again: each key
    # repaints most of the screen, far more than the terminal holds unread.
    os.write(pty.master, b"bm" * 600)
    counts = []

    def keys_no_longer_taken():
        counts.append(pty.unread_input())
        return len(counts) >= 6 and counts[-1] > 0 and len(set(counts[-6:])) == 1

    wait_until("the program to stop taking keys", keys_no_longer_taken)
    sent_at = time.monotonic()
    process.send_signal(signal.SIGTERM)
    try:
        process.wait(timeout=1)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        fail("still running a second after SIGTERM")
    if process.returncode != -signal.SIGTERM:
        fail("ended with %d, not by SIGTERM" % process.returncode)
    if not pty.restored():
        fail("terminal modes or file status flags not restored")
    print("ended by SIGTERM %.0f ms after it, terminal restored"
          % ((time.monotonic() - sent_at) * 1000))
    pty.close()


def run_on_small_stack(program, stack_limit, padding):
    """One run with `padding` bytes of environment taking stack room: (ended by SIGSEGV,
    the terminal was taken first, restored after)."""
    pty = Pty()
    env = {"PAD%d" % i: "x" * min(30000, padding - i * 30000)
           for i in range((padding + 29999) // 30000)}
    if "ASAN_OPTIONS" in os.environ:  # a sanitizer build: the overflow is meant, not a finding
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":handle_segv=0"
    process = pty.start(program, env, stack_limit)
    sent = pty.read_until(MENU_PROMPT, process, 3)
    if MENU_PROMPT in sent:
        os.write(pty.master, b"i100 10 2 100\r")  # the radial calculator: the deepest calls
        sent += pty.read_until(b"Q(uit) ....", process, 3)
        os.write(pty.master, b"q")
    try:
        process.wait(timeout=3)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    result = (process.returncode == -signal.SIGSEGV, len(sent) > 0, pty.restored())
    pty.close()
    return result


def check_small_stack(program):
    """Wherever the program runs out of stack, the crash handler restores the terminal.
    The environment, at the top of the stack, moves where the stack runs out in steps
    finer than the page of a stack limit."""
    stack_limit = 64 * 1024
    while run_on_small_stack(program, stack_limit, 0)[1] is False:
        stack_limit *= 2  # too small even to start: the build needs more
        if stack_limit > 8 * 1024 * 1024:
            fail("the program never starts on a small stack")
    # Coarse steps to about where the stack runs out, then fine steps from a little before.
    first = 0
    while first < stack_limit // 2 and run_on_small_stack(program, stack_limit, first) == (
            False, True, True):
        first += 2048
    crashes_while_running = 0
    cannot_start = 0
    for padding in range(max(0, first - 4096), stack_limit // 2, 128):
        crashed, took_terminal, restored = run_on_small_stack(program, stack_limit, padding)
        if crashed and took_terminal:
            crashes_while_running += 1
            if not restored:
                fail("out of stack with %d bytes of environment: terminal left raw" % padding)
        cannot_start = 0 if took_terminal else cannot_start + 1
        if cannot_start == 8:
            break  # from here on the program cannot even start
    if crashes_while_running == 0 and "ASAN_OPTIONS" in os.environ:
        # The sanitizer's own start-up takes more stack than the deepest run of the
        # program: no limit lets it start and then run out. The plain build checks this.
        print("skipped: under the sanitizer no run outgrows the stack its start-up took")
        return
    if crashes_while_running == 0:
        fail("no run ran out of stack after taking the terminal")
    print("%d runs out of stack on %d KiB, the terminal restored after each"
          % (crashes_while_running, stack_limit // 1024))


if __name__ == "__main__":
    checks = {"blocked-output": check_blocked_output, "small-stack": check_small_stack}
    checks[sys.argv[2]](sys.argv[1])
