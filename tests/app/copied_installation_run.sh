#!/usr/bin/env bash
# A copy of a whole program folder (cp -a) started: it refuses, naming both folders, opens nothing
# of the first installation, and leaves every file of it byte for byte.
set -uo pipefail
program="$1"
base=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$base"' EXIT
first="$base/Erste" copy="$base/Kopie"
mkdir -p "$first"
cp "$program" "$first/Ferolt"
export HOME="$base/home" QT_QPA_PLATFORM=offscreen FIREBIRD_LOCK="$base/firebird-lock"
mkdir -p "$HOME"
unset DISPLAY
fail() { echo "FAIL: $*"; exit 1; }

# The first installation, made by a first ordinary start.
(cd "$first" && exec ./Ferolt >/dev/null 2>&1) &
pid=$!
for _ in $(seq 1 240); do [ -f "$first/Database/KOPUDB0.fdb" ] && break; sleep 0.5; done
sleep 3
kill -TERM $pid
for _ in $(seq 1 60); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done
kill -0 $pid 2>/dev/null && fail "the first start still runs 30 s after SIGTERM"
wait $pid; pid=
[ -f "$first/Database/KOPUDB0.fdb" ] || fail "no first installation"
grep -q "^Root=$first/\?$" "$first/Ferolt.fip" || fail "the first installation's Root: $(grep Root "$first/Ferolt.fip")"

cp -a "$first" "$copy"
sums() { (cd "$first" && find . -type f -print0 | sort -z | xargs -0 sha256sum); }
before=$(sums)
(cd "$copy" && exec ./Ferolt >"$base/out" 2>"$base/err") &
pid=$!
for _ in $(seq 1 60); do grep -q "Ferolt.fip" "$base/err" 2>/dev/null && break; sleep 0.5; done
grep -q "Die Installation in \"$copy/\" verweist" "$base/err" || fail "no refusal naming the copy: $(cat "$base/err")"
grep -q "der Installation in \"$first/\"" "$base/err" || fail "the refusal names not the first installation: $(cat "$base/err")"
# Nothing of the first installation is open in the copy's process.
open=$(ls -l /proc/$pid/fd 2>/dev/null | grep -F -- "$first/" || true)
[ -z "$open" ] || fail "the copy holds files of the first installation open: $open"
kill -TERM $pid; sleep 1; kill -9 $pid 2>/dev/null; wait $pid 2>/dev/null; pid=
[ "$(sums)" = "$before" ] || fail "a file of the first installation changed"
echo ok
