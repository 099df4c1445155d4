#!/usr/bin/env bash
# The program on its demo company ends within a few seconds of SIGTERM, as after its own quit.
set -uo pipefail
program="$1"
folder=$(mktemp -d)
trap 'kill -9 $pid 2>/dev/null; rm -rf "$folder"' EXIT
cp "$program" "$folder/Ferolt"
cd "$folder"
# Lock files of its own: the process ended here must not leave a lock table another test finds.
export FIREBIRD_LOCK="$folder/firebird-lock"
QT_QPA_PLATFORM=offscreen ./Ferolt >/dev/null 2>&1 &
pid=$!
# Started: the demo database is made and the logon window waits.
for _ in $(seq 1 120); do
    [ -f Database/KOPUDB0.fdb ] && break
    sleep 0.5
done
sleep 3
kill -0 $pid || { echo "the program ended before the signal"; exit 1; }
kill -TERM $pid
for _ in $(seq 1 10); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.5
done
if kill -0 $pid 2>/dev/null; then
    echo "still running 5 s after SIGTERM"
    exit 1
fi
wait $pid
status=$?
echo "ended with $status"
# 0: the program's own quit; 143: the quit was cut short (a start-up step still asking), which
# ends the process and its attachments all the same.
test $status -eq 0 -o $status -eq 143
