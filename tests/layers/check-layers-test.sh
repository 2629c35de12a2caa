#!/usr/bin/env bash
# The layer check refuses the one upward include of its fixture tree, and only that one.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=$("$here/../../scripts/check-layers" "$here/fixture")
rc=$?
fail() {
  echo "FAILED: $1"
  echo "$out"
  exit 1
}
[[ $rc -eq 1 ]] || fail "exit code $rc, expected 1"
grep -qx 'engine/Clock.cpp:4: engine includes "game/Score.h" from game, a higher layer' <<<"$out" ||
  fail "the upward include is not reported"
[[ $(grep -c ': engine includes\|: game includes\|: kestrel includes' <<<"$out") -eq 1 ]] ||
  fail "includes that point down or stay in their folder are reported"
echo "check-layers-test: the upward include is refused"
