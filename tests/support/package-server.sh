#!/usr/bin/env bash
# Starts (start PIDFILE) or stops (stop PIDFILE) the Firebird package's own server the way its
# service does: fbguard as the user firebird with the package's configuration (port 3050). The
# tests then show that their servers of their own do not meet it. Stops only what it started.
set -euo pipefail
what=$1
pidfile=$2
case $what in
start)
  if ss -ltn 'sport = :3050' | grep -q LISTEN; then
    echo "a server already listens on port 3050: it is left alone"
    rm -f "$pidfile"
    exit 0
  fi
  install -d -o firebird -g firebird /run/firebird3.0
  # The service's clean environment: no FIREBIRD or FIREBIRD_LOCK of the tests.
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin runuser -u firebird -- /usr/sbin/fbguard -daemon -forever \
    -pidfile /run/firebird3.0/ferolt-test.pid
  for _ in $(seq 300); do
    if ss -ltn 'sport = :3050' | grep -q LISTEN && [ -s /run/firebird3.0/ferolt-test.pid ]; then
      # The file names the server; its guard is the parent.
      server=$(cat /run/firebird3.0/ferolt-test.pid)
      awk '/^PPid:/ { print $2 }' "/proc/$server/status" > "$pidfile"
      echo "the package's server runs (fbguard $(cat "$pidfile"), firebird $server)"
      exit 0
    fi
    sleep 0.1
  done
  echo "the package's server did not listen on port 3050 within 30 s" >&2
  exit 1
  ;;
stop)
  [ -f "$pidfile" ] || exit 0
  pid=$(cat "$pidfile")
  rm -f "$pidfile" /run/firebird3.0/ferolt-test.pid
  # fbguard stops its server when it ends.
  [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = fbguard ] || exit 0
  kill "$pid"
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  for _ in $(seq 100); do
    ss -ltn 'sport = :3050' | grep -q LISTEN || exit 0
    sleep 0.1
  done
  echo "port 3050 still listens after the package's server was stopped" >&2
  exit 1
  ;;
esac
