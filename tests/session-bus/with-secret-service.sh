#!/usr/bin/env bash
# Runs the given command on a private session bus with a fresh, unlocked Secret Service
# (gnome-keyring), in a scratch home, so that nothing of the user's own keyring or bus is touched.
set -euo pipefail
scratch=$(mktemp -d "${TMPDIR:-/tmp}/lumora-bus.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/home" "$scratch/data" "$scratch/config" "$scratch/run"
chmod 700 "$scratch/run"
export HOME="$scratch/home" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" \
  XDG_RUNTIME_DIR="$scratch/run"
unset DBUS_SESSION_BUS_ADDRESS

dbus-run-session -- bash -c '
  set -euo pipefail
  eval "$(printf %s lumora-test | gnome-keyring-daemon --unlock --components=secrets)"
  "$@"
' with-secret-service "$@"
