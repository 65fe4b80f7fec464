#!/bin/sh
# Stands in for xdg-open in the link tests: writes how many arguments it got and each one on a line of its own
# to the file named by FAKE_XDG_OPEN_LOG.
{
  printf 'argc=%s\n' "$#"
  for arg in "$@"; do printf '%s\n' "$arg"; done
} > "$FAKE_XDG_OPEN_LOG"
