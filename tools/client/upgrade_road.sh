#!/usr/bin/env bash
# The client's --upgrade-card over the main road against net_peer --game: the server's push
# confirms the upgrade, and with --fault game.reject=cardUpgrade the client undoes it and warns.
# usage: upgrade_road.sh NET_PEER CLIENT CONTENT_DIR
set -euo pipefail
peer="$1" client="$2" content="$3"
scratch="$(mktemp -d)"
server=
cleanup() {
  if [ -n "$server" ] && kill -0 "$server" 2>/dev/null; then kill "$server"; wait "$server" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

# run NAME EXPECTED [net_peer faults...]
run() {
  local name="$1" expected="$2"; shift 2
  local dir="$scratch/$name"
  mkdir -p "$dir"
  "$peer" --game --content "$content" --state "$dir/state.json" "$@" >"$dir/ports" 2>"$dir/server.log" &
  server=$!
  local host= ca=
  for _ in $(seq 1 300); do
    host=$(sed -n 's/^auth-host //p' "$dir/ports"); ca=$(sed -n 's/^cacert //p' "$dir/ports")
    [ -n "$host" ] && [ -n "$ca" ] && break
    kill -0 "$server" 2>/dev/null || { cat "$dir/server.log" >&2; exit 1; }
    sleep 0.1
  done
  [ -n "$host" ] || { echo "$name: the server gave no address" >&2; exit 1; }
  "$client" --auth-host="$host" --extra-ca="$ca" --data-dir="$dir" --frames 600 --upgrade-card 0 >"$dir/out" 2>&1
  kill "$server"; wait "$server" 2>/dev/null || true; server=
  if ! grep -q "^client: card [0-9]* at level [0-9]*: $expected" "$dir/out"; then
    echo "$name: no line "$expected" from the client:" >&2; grep '^client:' "$dir/out" >&2; exit 1
  fi
  echo "$name: $(grep '^client: card' "$dir/out")"
}

run confirmed "the upgrade stands"
run refused "the upgrade was undone" --fault game.reject=cardUpgrade
grep -q "local change is undone" "$scratch/refused/out" || { echo "refused: no warning in the log" >&2; exit 1; }
