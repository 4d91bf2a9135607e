# SPDX-FileCopyrightText: 2026 Vantor Software
# SPDX-License-Identifier: LicenseRef-proprietary
# Sourced by the tests that run on a display server of their own. Gives a private folder $work
# (also fit as XDG_RUNTIME_DIR), ends the processes listed in $pids (the last started first) and
# removes the folder on exit; start_xvfb starts a private Xvfb on a free display,
# start_weston_in_xvfb a Weston with a seat inside one, and wait_for waits for something to happen.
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

# start_xvfb [XVFB ARGUMENTS...]: starts a private Xvfb; DISPLAY names it afterwards. The server
# picks a free display and writes its number to descriptor 3, from :0 upwards; with
# BITMILL_DISPLAYS=FIRST-LAST (say 200-299) it takes the first free one of that range instead,
# so that runs on one shared machine can keep out of each other's way.
start_xvfb() {
  if [ -z "${BITMILL_DISPLAYS:-}" ]; then
    Xvfb -displayfd 3 -nolisten tcp "$@" 3>"$work/display" >/dev/null 2>&1 &
    pids+=($!)
    for _ in $(seq 100); do
      [ -s "$work/display" ] && break
      sleep 0.1
    done
    [ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$work/display")"
    return
  fi
  local first=${BITMILL_DISPLAYS%-*} last=${BITMILL_DISPLAYS#*-} n
  for ((n = first; n <= last; n++)); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -nolisten tcp "$@" >/dev/null 2>&1 &
    local server=$!
    # A display taken meanwhile makes the server end at once; a free one gets its socket.
    for _ in $(seq 50); do
      [ -e "/tmp/.X11-unix/X$n" ] && break
      kill -0 "$server" 2>/dev/null || break
      sleep 0.1
    done
    if kill -0 "$server" 2>/dev/null && [ -e "/tmp/.X11-unix/X$n" ]; then
      pids+=("$server")
      export DISPLAY=":$n"
      return
    fi
    wait "$server" 2>/dev/null || true
  done
  echo "Xvfb found no free display in $BITMILL_DISPLAYS" >&2
  exit 1
}

# start_weston_in_xvfb SHELL SOCKET PROTOCOL_LOG: starts a private 1024 x 768 Xvfb and in it a
# Weston on its X11 backend (a seat, which a headless Weston lacks) with that shell
# (kiosk-shell.so, desktop-shell.so), and writes the protocol messages it sees to the log;
# WAYLAND_DISPLAY names it afterwards. Returns 1 if Weston did not start.
start_weston_in_xvfb() {
  start_xvfb -screen 0 1024x768x24
  export XDG_RUNTIME_DIR=$work
  weston --backend=x11-backend.so --shell="$1" --use-pixman --socket="$2" \
    --idle-time=0 --width=1024 --height=768 --debug >"$work/weston.log" 2>&1 &
  pids+=($!)
  wait_for 10 test -S "$work/$2" || return 1
  export WAYLAND_DISPLAY=$2
  weston-debug proto >"$3" 2>&1 &
  pids+=($!)
  sleep 0.3
}
