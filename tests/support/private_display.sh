# Sourced by the tests that run on a display server of their own. Gives a private folder $work
# (also fit as XDG_RUNTIME_DIR), ends the processes listed in $pids (the last started first) and
# removes the folder on exit; start_xvfb starts a private Xvfb on a free display, and wait_for
# waits for something to happen.
work=$(mktemp -d)
chmod 700 "$work"
pids=()
end_private_display() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap end_private_display EXIT

# wait_for SECONDS COMMAND...: runs the command every tenth of a second until it succeeds, for
# at most that long; fails if it never did.
wait_for() {
  local tries=$(($1 * 10))
  shift
  for _ in $(seq "$tries"); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

# start_xvfb [XVFB ARGUMENTS...]: the server picks a free display and writes its number to
# descriptor 3; DISPLAY names it afterwards.
start_xvfb() {
  Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
  export DISPLAY=":$(head -n1 "$work/display")"
}
