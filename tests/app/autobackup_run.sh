#!/usr/bin/env bash
# The scheduled start of the program: a copy of the built program on its demo installation,
# without a display, backs up and ends by itself with its exit code; a killed run leaves the
# earlier archive alone and its debris goes with the next run.
set -uo pipefail
program="$1"
folder=$(mktemp -d)
home=$(mktemp -d)
pid=
trap '[ -n "$pid" ] && kill -9 $pid 2>/dev/null; rm -rf "$folder" "$home"' EXIT
cp "$program" "$folder/Ferolt"
cd "$folder"
unset DISPLAY
export HOME="$home" QT_QPA_PLATFORM=offscreen
# Lock files of its own: the runs killed here must not leave a lock table that a database of
# another test, given the same inode later, would find.
export FIREBIRD_LOCK="$home/firebird-lock"
fail() {
    echo "FAIL: $*"
    for f in "$folder"/ErrorLog/* "$home"/*/*.txt; do [ -f "$f" ] && { echo "--- $f"; tail -20 "$f"; }; done
    exit 1
}
# Each step with its time: a slow or stuck step is named in the output.
step() { echo "$(date +%T) $*"; }

# The demo installation, made by a first ordinary start.
step "first start"
./Ferolt >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 240); do
    [ -f Database/KOPUDB0.fdb ] && break
    sleep 0.5
done
sleep 3
kill -TERM $pid
for _ in $(seq 1 60); do kill -0 $pid 2>/dev/null || break; sleep 0.5; done
kill -0 $pid 2>/dev/null && fail "the first start still runs 30 s after SIGTERM"
wait $pid; pid=
[ -f Database/KOPUDB0.fdb ] || fail "no demo installation"

B="$home/B" L="$home/L"
mkdir -p "$B" "$L"
args=(-ap_StartBackup=true -bp_CallingType=automatic -bp_AutoComplete=true "-bp_BackupPath=$B" "-bp_LogPath=$L")
backup() { timeout -k 10 240 ./Ferolt "${args[@]}"; }

step "backup"
backup >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "exit code $status"
archives=$(ls "$B")
[ "$(ls "$B" | wc -l)" -eq 1 ] || fail "archives: $archives"
[[ "$archives" =~ ^Backup[0-9-]{19}\ \(Autobackup\)\.fkbr$ ]] || fail "archive name $archives"
log="$L/${archives%.fkbr}.txt"
[ "$(ls "$L" | wc -l)" -eq 1 ] && [ -f "$log" ] || fail "log: $(ls "$L")"
head -1 "$log" | grep -q "^Datensicherung erfolgreich abgeschlossen" || fail "log begins: $(head -1 "$log")"
grep -q "Anzahl fehlerfreier Datenbanken: 1" "$log" || fail "no database counted"
grep -q "Gewählte Sicherungsart: Gesamtsicherung" "$log" || fail "no kind line"
earlier="$B/$archives"
sum=$(sha256sum "$earlier" | cut -d' ' -f1)

# Killed while its unfinished archive exists (the program itself, not a wrapper).
step "killed backup"
./Ferolt "${args[@]}" >/dev/null 2>&1 &
pid=$!
for _ in $(seq 1 1200); do
    ls "$B" | grep -q '\.part' && break
    sleep 0.05
done
ls "$B" | grep -q '\.part' || fail "no unfinished archive seen"
# No password on a command line: the program's is what it was given, its tools get theirs
# through their environment only.
[ "$(tr '\0' ' ' < /proc/$pid/cmdline)" = "./Ferolt ${args[*]} " ] || fail "program command line: $(tr '\0' ' ' < /proc/$pid/cmdline)"
for child in $(pgrep -P $pid); do
    tr '\0' '\n' < /proc/$child/cmdline 2>/dev/null | grep -qiE '^-(pa|pas|pass|password)$' && fail "a password option: $(tr '\0' ' ' < /proc/$child/cmdline)"
done
kill -9 $pid; wait $pid 2>/dev/null; pid=
[ "$(sha256sum "$earlier" | cut -d' ' -f1)" = "$sum" ] || fail "the earlier archive changed"
[ "$(ls "$B" | grep -c '\.fkbr$')" -eq 1 ] || fail "a new archive after the kill: $(ls "$B")"
# The kill left the backup lock file; the next start takes it again.
sleep 1
step "backup after the kill"
backup >/dev/null 2>&1
status=$?
[ $status -eq 0 ] || fail "exit code after the kill $status"
ls "$B" | grep -q '\.part' && fail "debris stays: $(ls "$B")"
[ "$(ls "$B" | grep -c '\.fkbr$')" -eq 2 ] || fail "archives after the kill: $(ls "$B")"

# The scheduled line as the program writes it into the crontab (here a file), its command run by
# /bin/sh as cron runs it (without a display, "\%" read as "%").
export FEROLT_CRONTAB="$home/crontab"
quoted() { printf "'%s'" "$(printf '%s' "$1" | sed "s/'/'\\\\''/g; s/%/\\\\%/g")"; }
task() { # trigger-fields settings-fields backup-folder
    {
        echo "# >>> Ferolt Warenwirtschaft"
        echo "# task: Automatisches Backup 1"
        echo "# program: $folder/Ferolt"
        echo "# trigger: $1"
        echo "# settings: $2"
        echo "0 22 * * * cd $(quoted "$folder/") && QT_QPA_PLATFORM=offscreen $(quoted "$folder/Ferolt") '-ap_StartBackup=true'" \
             "'-bp_CallingType=automatic' '-bp_AutoComplete=true' $(quoted "-bp_BackupPath=$3") $(quoted "-bp_LogPath=$3")"
        echo "# <<< Ferolt Warenwirtschaft"
    } > "$FEROLT_CRONTAB"
}
scheduled() { # runs the task's command; its exit code
    local line command
    line=$(grep -v '^#' "$FEROLT_CRONTAB" | grep QT_QPA_PLATFORM)
    command=$(printf '%s' "$line" | cut -d' ' -f6- | sed 's/\\%/%/g')
    step "scheduled run into ${command##*-bp_LogPath=}"
    env -u DISPLAY -u QT_QPA_PLATFORM timeout -k 10 240 /bin/sh -c "$command" >/dev/null 2>&1
}
today=$(date +%Y-%m-%d)
settings="flags=3 limit=PT72H restart= count=0 expire= idlewait= idle="
C="$home/C 100%"
mkdir -p "$C"
task "kind=daily start=${today}T22:00 days=1 weeks=1 weekdays=0 monthdays=0 weeksofmonth=0 months=0" "$settings" "$C"
scheduled; status=$?
[ $status -eq 0 ] || fail "scheduled run: exit code $status"
[ "$(ls "$C" | grep -c ' (Autobackup).fkbr$')" -eq 1 ] && [ "$(ls "$C" | grep -c ' (Autobackup).txt$')" -eq 1 ] || fail "scheduled run left: $(ls "$C")"

# Every 2 weeks on today's weekday, begun a week ago: not due today.
D="$home/D"
mkdir -p "$D"
bit=$((1 << $(date +%w)))
task "kind=weekly start=$(date -d '7 days ago' +%Y-%m-%d)T22:00 days=1 weeks=2 weekdays=$bit monthdays=0 weeksofmonth=0 months=0" "$settings" "$D"
scheduled; status=$?
[ $status -eq 0 ] || fail "not due: exit code $status"
[ -z "$(ls "$D")" ] || fail "not due, yet: $(ls "$D")"

# A limit of 2 s and a gbak that takes 10 s: ended after the limit, no archive.
E="$home/E"
mkdir -p "$E" "$home/bin"
printf '#!/bin/sh\nsleep 10\n' > "$home/bin/gbak"
chmod +x "$home/bin/gbak"
task "kind=daily start=${today}T22:00 days=1 weeks=1 weekdays=0 monthdays=0 weeksofmonth=0 months=0" "flags=3 limit=PT2S restart= count=0 expire= idlewait= idle=" "$E"
started=$(date +%s)
PATH="$home/bin:$PATH" scheduled; status=$?
took=$(( $(date +%s) - started ))
[ $status -eq 2 ] || fail "limit: exit code $status"
[ $took -lt 9 ] || fail "limit: took $took s"
ls "$E" | grep -q '\.fkbr$' && fail "limit: an archive: $(ls "$E")"
grep -q "nach Ablauf des Zeitlimits von 2 Sekunden abgebrochen" "$E"/*.txt || fail "limit: no limit line"
step "ok"
