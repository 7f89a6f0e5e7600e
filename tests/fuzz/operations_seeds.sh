#!/usr/bin/env bash
# Writes the seed inputs of the operations fuzzer into tests/fuzz/corpus/operations/:
# every console scenario (tests/scenarios/*.script, the long layout sweeps
# aside) as one console-line action per command, and a few inputs of our own
# that reach the operations, the store and restarts at once. The action
# letters are those of operations_fuzz.cpp. Run again when scenarios change.
set -euo pipefail
cd "$(dirname "$0")/../.."
out=tests/fuzz/corpus/operations
mkdir -p "$out"
rm -f "$out"/scenario-*.ops "$out"/own-*.ops

for script in tests/scenarios/*.script; do
  name=$(basename "$script" .script)
  # The layout and language sweeps only look: they would slow every run and reach nothing new.
  case "$name" in console_help | layout_* | *_languages | text_lines | startup_timeline | screens_*) continue ;; esac
  target="$out/scenario-$name.ops"
  # "#!" options stay the first line (without the exit status a scenario expects);
  # comments, empty lines and the commands that only look go (they change
  # nothing and take time); each other command becomes "L" and the line.
  awk 'NR == 1 && /^#!/ { sub(/ --expect-status [0-9]+/, ""); print; next }
       /^[ \t]*(#|$)/ { next }
       $1 ~ /^(text|shown|count|pos|field|get|keys|roster|drops|odds|toasts|snapshot|log|help|lines|rect|buttons|overflow|brokenwords|layoutcheck)$/ { next }
       { print "L" $0 }' "$script" > "$target"
  if [ "$(wc -c < "$target")" -gt 8192 ]; then rm "$target"; fi  # longer than the fuzzer's inputs
done

own() { printf "$2" > "$out/own-$1.ops"; }
# Every operation of every controller with one kind of value: the numbers 0,
# 1 and 70, the 32-bit limits, a huge text.
for v in 10 11 56 80 92 22; do own "every-op-$v" "P\\x45\\x$v"; done
own every-op-before-sign-in 'E\x11W\x08E\x56'
# Balances, tiers and hand-over keys at their limits, kept over a restart.
own coins-at-the-limit 'PI\x00\x92I\x01\x92RW\x08T\x00T\x01T\x02'
own tier-at-the-limit 'PI\x04\x92I\x05\x11RW\x0aT\x03T\x04'
own waiting-keys 'PI\x22\x80I\x24\x92I\x26\x47I\x27\x50I\x22\x91RW\x08E\x11'
own negative-counters 'PI\x02\x80I\x03\x80I\x07\x80RW\x08C\x05\x00\x02\x11'
# Snapshots: junk, deep, absurd and from an old season, each read at a restart.
for s in 00 01 06 07 09 0a 0b 0c 0d 0e 0f 10 11 12 13; do own "snapshot-$s" "PJ\\x$s""RW\\x08T\\x00"; done
own snapshot-numbers 'PM\x00\x80RW\x08M\x03\x92RW\x08M\x05\x85RW\x08'
# Texts where numbers belong and the other way round.
own keys-of-the-wrong-type 'PS\x00\x22S\x04\x19I\x10\x80I\x11\x92RW\x08'
# Restarts, reloads, a day later and a year back, in the middle of things.
own restarts-and-reloads 'PT\x00RFW\x04GW\x04Q\x07W\x08Q\x0eW\x08T\x01'
own leave-and-come-back 'PT\x00T\x01Q\x08W\x0aT\x02Q\x0aW\x0aA\x00W\x06'
