# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Sourced by the tests that run on a display server of their own. Gives a private folder $work,
# which is also the home, the configuration and the runtime folder (XDG_RUNTIME_DIR, where the
# Wayland sockets are), so that nothing of the desktop the tests were started from is shared: not
# its settings, not its sockets, not its session bus (a test that needs one starts its own). Ends
# the processes listed in $pids (the last started first) and removes the folder and the display's
# lock on exit; start_xvfb starts a private Xvfb on a free display, start_weston_in_xvfb a Weston
# with a seat inside one, and wait_for waits for something to happen.
work=$(mktemp -d)
chmod 700 "$work"
export HOME=$work XDG_CONFIG_HOME=$work/config XDG_RUNTIME_DIR=$work
export DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus
unset DISPLAY WAYLAND_DISPLAY
pids=()
lock=
end_private_display() {
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  [ -z "$lock" ] || rm -f "$lock"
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

# start_xvfb [XVFB ARGUMENTS...]: starts a private Xvfb; DISPLAY names it afterwards. The display
# is the one the server itself writes to descriptor 3 once it holds it, never one merely seen to
# exist: on Linux an X server holds display :n by binding its abstract socket, which no second
# process can bind while the first lives. The server picks the first free display from :0
# upwards; with BITMILL_DISPLAYS=FIRST-LAST (say 200-299) it is offered the displays of that
# range in turn instead, so that runs on one shared machine can keep out of each other's way.
start_xvfb() {
  if [ -z "${BITMILL_DISPLAYS:-}" ]; then
    run_xvfb "" "$@" || { echo "Xvfb did not start" >&2; exit 1; }
    return
  fi
  local first=${BITMILL_DISPLAYS%-*} last=${BITMILL_DISPLAYS#*-} n
  for ((n = first; n <= last; n++)); do
    lock_display "$n" || continue
    run_xvfb "$n" -nolock "$@" && return
    rm -f "$lock"
    lock=
  done
  echo "Xvfb found no free display in $BITMILL_DISPLAYS" >&2
  exit 1
}

# lock_display N: takes display :N's lock file before a server is started on it, as an X server
# takes it (written whole, then linked into place, which fails where one exists), naming this
# shell: other runs and other X servers keep off the display, and one left by a run that was
# killed is stale to them. $lock names it afterwards. Fails if the display is locked.
lock_display() {
  local mine
  mine=$(mktemp "/tmp/.tX$1-lock.XXXXXX")
  printf '%10d\n' $$ >"$mine"
  chmod 444 "$mine"
  if ln "$mine" "/tmp/.X$1-lock" 2>/dev/null; then
    lock=/tmp/.X$1-lock
  fi
  rm -f "$mine"
  [ -n "$lock" ]
}

# run_xvfb N|"" [XVFB ARGUMENTS...]: starts Xvfb on display :N, or on the first free one if N is
# empty, and waits until it writes the display it holds (DISPLAY names it then) or ends without
# one, as it does at once where another server holds the display (then fails). A server that
# does neither within 30 seconds is ended, and the call fails.
run_xvfb() {
  local where=() server shown
  [ -z "$1" ] || where=(":$1")
  shift
  : >"$work/display"
  Xvfb "${where[@]}" -displayfd 3 -nolisten tcp "$@" 3>"$work/display" >/dev/null 2>&1 &
  server=$!
  for _ in $(seq 300); do
    # read succeeds on a whole line only: the number as the server wrote it.
    if read -r shown <"$work/display"; then
      pids+=("$server")
      export DISPLAY=":$shown"
      return 0
    fi
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  kill "$server" 2>/dev/null || true
  wait "$server" 2>/dev/null || true
  return 1
}

# start_weston_in_xvfb SHELL SOCKET PROTOCOL_LOG: starts a private 1024 x 768 Xvfb and in it a
# Weston on its X11 backend (a seat, which a headless Weston lacks) with that shell
# (kiosk-shell.so, desktop-shell.so), and writes the protocol messages it sees to the log;
# WAYLAND_DISPLAY names it afterwards. Returns 1 if Weston did not start.
start_weston_in_xvfb() {
  start_xvfb -screen 0 1024x768x24
  weston --backend=x11-backend.so --shell="$1" --use-pixman --socket="$2" \
    --idle-time=0 --width=1024 --height=768 --debug >"$work/weston.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -S "$work/$2" || return 1
  export WAYLAND_DISPLAY=$2
  weston-debug proto >"$3" 2>&1 &
  pids+=($!)
  sleep 0.3
}
