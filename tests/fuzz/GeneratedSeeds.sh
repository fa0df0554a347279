#!/usr/bin/env bash
# GeneratedSeeds.sh FOLDER: writes the fuzz seeds too long to keep in the tree into
# FOLDER/<target>/, the same bytes at every run (tests/fuzz/run.sh calls it before it makes a
# target's corpus):
#   FuzzLanguage/deep-nesting.lng  a language table whose main section opens 10 000 messages and
#                                  closes none (20 006 lines), for the reader's nesting
set -euo pipefail
out="$1/FuzzLanguage"
mkdir -p "$out"
{
  printf 'Tallix Language Table\r\nVersion=1\r\nEngCaption=English\r\nOutCaption=English\r\n'
  printf 'HelpFile=Help/tallix_en.html\r\n/Main\r\n'
  for _ in $(seq 10000); do printf '/Message m\r\n/Text\r\n'; done
} >"$out/deep-nesting.lng"
