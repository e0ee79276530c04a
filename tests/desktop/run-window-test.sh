#!/usr/bin/env bash
# Runs the desktop tests that open a real window, on a virtual display of their own. Skipped
# (exit status 77) where xvfb-run is missing, and in runs that pick tests by name (the
# ThreadSanitizer pass), which have no window tests.
#   tests/desktop/run-window-test.sh DESKTOP_TESTS
set -euo pipefail
if ! command -v xvfb-run >/dev/null 2>&1; then
    echo "xvfb-run is missing: the window test is skipped"
    exit 77
fi
if [ -n "${GTEST_FILTER:-}" ]; then
    echo "tests are picked by name ($GTEST_FILTER): the window test is skipped"
    exit 77
fi
# Under the sanitizers, leaks are not looked for here: SDL's X11 video opens the session bus
# through a library it loads itself and keeps its buffers past exit, where no suppression can name
# them. The off-screen tests look for the renderer's own leaks.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp" "$1" --gtest_filter='DesktopWindowTest.*'
