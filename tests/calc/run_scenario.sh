#!/usr/bin/env bash
# Plays one of the course's scenarios against LibreOffice Calc in one locale.
#   run_scenario.sh PROGRAM LOCALE SCRIPT NOT_APPLICABLE_LIST
# A scenario that the list marks as not applicable to LibreOffice, or that does not hold with
# the stand-in application in this locale either, is reported as skipped (status 77), with
# the reason.
set -uo pipefail
program=$1 locale=$2 script=$3 list=$4
name=$(basename "$script" .scn)

reason=$(awk -v n="$name" '$1 == n { $1 = ""; sub(/^ +/, ""); print }' "$list")
if [ -n "$reason" ]; then
  echo "$name: not applicable to LibreOffice: $reason"
  exit 77
fi
if ! "$program" --locale "$locale" play "$script" >/dev/null 2>&1; then
  echo "$name: does not hold with the stand-in application in $locale either"
  exit 77
fi
out=$("$program" --app libreoffice --locale "$locale" play "$script" 2>&1)
status=$?
if [ "$status" -ne 0 ]; then
  echo "$name ($locale): status $status with LibreOffice"
  echo "$out"
  exit 1
fi
