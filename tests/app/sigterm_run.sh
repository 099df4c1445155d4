#!/usr/bin/env bash
# SIGTERM ends the program as "Ferolt" -> "Beenden" does: a user logged on to the demo company
# with a letter open in its editor, then the signal. Exit code 0, nothing on stderr, no entry in
# the error log, the letter's record lock gone. Runs under a virtual display of its own, typing
# and clicking with xdotool as a person does.
set -uo pipefail
program="$1"
if [ "${2:-}" != inside ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$program" inside
fi
folder=$(mktemp -d)
trap '[ -n "${pid:-}" ] && kill -9 $pid 2>/dev/null; rm -rf "$folder"' EXIT
cp "$program" "$folder/Ferolt"
cd "$folder"
# Lock files of its own: the process ended here must not leave a lock table another test finds.
export FIREBIRD_LOCK="$folder/firebird-lock" XDG_RUNTIME_DIR="$folder/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
locks() {
    echo "select count(*) from SYS_USER_LOCKINGS;" |
        FIREBIRD="$folder/Firebird" isql-fb -user SYSDBA -q "$folder/Database/KOPUDB0.fdb" 2>/dev/null | awk 'NF == 1 && $1 ~ /^[0-9]+$/ { print $1 }'
}
fail() { echo "$1"; exit 1; }

./Ferolt >/dev/null 2>"$folder/stderr" &
pid=$!
# Started: the demo database is made and the logon page waits.
window=""
for _ in $(seq 1 120); do
    window=$(xdotool search --onlyvisible --name "^Ferolt-Warenwirtschaft" 2>/dev/null | head -1)
    [ -n "$window" ] && [ -f Database/KOPUDB0.fdb ] && break
    sleep 0.5
done
[ -n "$window" ] || fail "no program window"
sleep 3
# The letters list opens on every date: the demo's letters lie days back, last month's on the
# first days of a month.
echo "insert into SYS_SETTINGS_LOCAL (ID, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE) select next value for SYS_SETTINGS_LOCAL_PRIMARYKEY, ID, 79, 'Tabellenfilter: Datum Briefe', '3' from BAS_USERS; commit;" |
    FIREBIRD="$folder/Firebird" isql-fb -user SYSDBA -q "$folder/Database/KOPUDB0.fdb" >/dev/null 2>&1
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
# The demo's user "Lager" logs on with the initial password.
click 561 366
xdotool type --delay 30 Lager
xdotool key Tab
xdotool type --delay 30 Ferolt
xdotool key Return
sleep 8
# The question about online services waits; a person closes it.
xdotool key Escape
sleep 2
# Büro -> Briefe; the list is grouped by date, so the first letter stands below the first group
# row: a click on it, then "Bearbeiten...": its editor holds the record lock.
click 18 180
sleep 4
click 363 160
sleep 1
click 751 725
for _ in $(seq 1 40); do
    [ "$(locks)" = 1 ] && break
    sleep 0.5
done
[ "$(locks)" = 1 ] || fail "no letter open (locks: $(locks))"
kill -0 $pid || fail "the program ended before the signal"

kill -TERM $pid
for _ in $(seq 1 20); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.5
done
kill -0 $pid 2>/dev/null && fail "still running 10 s after SIGTERM"
wait $pid
status=$?
pid=""
echo "ended with $status"
test $status -eq 0 || fail "exit code $status"
[ -s "$folder/stderr" ] && { cat "$folder/stderr"; fail "output on stderr"; }
[ -n "$(ls -A ErrorLog 2>/dev/null)" ] && { ls -l ErrorLog; fail "entries in the error log"; }
[ "$(locks)" = 0 ] || fail "the record lock stayed"
echo "ended as after Beenden"
