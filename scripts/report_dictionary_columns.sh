#!/bin/bash
# Makes a database from db/schema with isql-fb in a temporary folder, reads the columns of the
# tables the document print tables read, and writes db/schema/627_report_dictionary_documents.sql
# anew (run it after a schema change of those tables; the new file replaces 627 itself).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
echo "create database '$tmp/s.fdb' default character set utf8;" > "$tmp/c.sql"
isql-fb -user SYSDBA -q -i "$tmp/c.sql"
for f in "$root"/db/schema/*.sql; do
  [ "$(basename "$f")" = 627_report_dictionary_documents.sql ] && continue
  isql-fb -user SYSDBA -q -ch utf8 -i "$f" "$tmp/s.fdb" > /dev/null
done
isql-fb -user SYSDBA -q -ch utf8 -i "$root/scripts/report_dictionary_columns.sql" "$tmp/s.fdb" | sed 's/^ *//;s/ *$//' | grep '|' > "$tmp/cols.txt"
/usr/bin/python3 "$root/scripts/report_dictionary_documents.py" "$tmp/cols.txt" "$root/db/schema/627_report_dictionary_documents.sql"
