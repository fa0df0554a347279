#!/bin/sh
# Runs the window picture test on a virtual X server; without Xvfb it is skipped (code 77).
command -v xvfb-run >/dev/null 2>&1 || { echo "xvfb-run is not installed: skipped"; exit 77; }
exec xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$@"
