#!/bin/bash
# A scene whose start-up event adds coins and points leaves them saved and verified on disk.
# Usage: state_check_test.sh FLETCHMOOR WORKDIR
set -u
game="$1"
dir="$2/save"
rm -rf "$dir"
fail() { echo "FAIL: $*"; exit 1; }

"$game" --headless --scene StateCheck --frames 5 --save-dir "$dir" >/dev/null 2>&1 \
    || fail "the StateCheck run exited with $?"
dump=$("$game" --prefs dump --save-dir "$dir") || fail "--prefs dump exited with $?"
echo "$dump"
grep -qx '"Coins" int 5 verified' <<<"$dump" || fail "Coins 5 is not saved and verified"
grep -qx '"Score" int 3 verified' <<<"$dump" || fail "Score 3 is not saved and verified"

# A second run starts from the saved purse and score.
"$game" --headless --scene StateCheck --frames 5 --save-dir "$dir" >/dev/null 2>&1 \
    || fail "the second run exited with $?"
[ "$("$game" --prefs get Coins --save-dir "$dir")" = 10 ] || fail "the second run did not add to 5"
[ "$("$game" --prefs get Score --save-dir "$dir")" = 6 ] || fail "the score did not add to 3"
echo "state check passed"
