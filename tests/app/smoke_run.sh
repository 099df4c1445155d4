#!/usr/bin/env bash
# Starts the program under a virtual display in a program folder of its own (the first start
# makes the demo installation there) and has it report its window and quit.
set -euo pipefail
program="$1"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$program" "$folder/Ferolt"
output=$(cd "$folder" && FEROLT_SCRIPTED_QUIT=1 timeout 120 xvfb-run -a ./Ferolt 2>/dev/null)
echo "$output"
grep -qx "Bereich 18" <<<"$output"
grep -qx "Titel Ferolt-Warenwirtschaft Version 3.0" <<<"$output"
test -f "$folder/Database/KOPUDB0.fdb"
grep -q "DBName=Demodaten" "$folder/Ferolt.ini"
