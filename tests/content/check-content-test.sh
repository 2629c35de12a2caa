#!/usr/bin/env bash
# The content check names each file that is out of step with the generator, and passes a root
# that is in step. The generator here is a stand-in that writes two small files.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
check="$here/../../scripts/check-content"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/gen" <<'GEN'
#!/usr/bin/env bash
mkdir -p "$1/PackData" "$1/Sprites"
echo '{"id": "P"}' >"$1/PackData/P.json"
echo 'digits' >"$1/Sprites/Digits.txt"
GEN
chmod +x "$work/gen"
fail() {
  echo "FAILED: $1"
  echo "$out"
  exit 1
}
root="$work/content"
mkdir -p "$root/PackData" "$root/Sprites" "$root/Views"
echo '{"id": "P"}' >"$root/PackData/P.json"
echo 'digits' >"$root/Sprites/Digits.txt"
echo 'hand-made' >"$root/Sprites/Notes.txt"
echo '{}' >"$root/Views/ViewData.json"
out=$("$check" "$work/gen" "$root")
[[ $? -eq 0 ]] || fail "a root in step is refused"

echo '{"id": "Q"}' >"$root/PackData/P.json"
rm "$root/Sprites/Digits.txt"
echo '{}' >"$root/PackData/Old.json"
out=$("$check" "$work/gen" "$root")
rc=$?
[[ $rc -eq 1 ]] || fail "exit code $rc, expected 1"
grep -q 'PackData/P.json in .* differs from what the generator makes' <<<"$out" ||
  fail "a changed file is not named"
grep -q 'Sprites/Digits.txt is generated but not in' <<<"$out" || fail "a missing file is not named"
grep -q 'PackData/Old.json is in .* but the generator does not make it' <<<"$out" ||
  fail "a stale file of a generated folder is not named"
if grep -q 'Notes.txt\|ViewData.json' <<<"$out"; then
  fail "hand-made files outside the generated folders are named"
fi

cat >"$work/broken" <<'GEN'
#!/usr/bin/env bash
echo "cannot write" >&2
exit 3
GEN
chmod +x "$work/broken"
out=$("$check" "$work/broken" "$root")
rc=$?
[[ $rc -eq 1 ]] || fail "a failing generator gives exit code $rc, expected 1"
grep -q 'cannot write' <<<"$out" || fail "the generator's words are not shown"
echo "check-content-test: out-of-step files are named, a root in step passes"
