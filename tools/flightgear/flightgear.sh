# Starting FlightGear for `./kestrane run --flightgear`, sourced by the
# kestrane script. FlightGear's telnet property interface listens on
# loopback only; kestrane-sim is bridged to it once it answers.
#
# KESTRANE_FLIGHTGEAR_PORT   property interface port (default 5501)
# KESTRANE_FLIGHTGEAR_ARGS   more fgfs options, e.g. "--lat=45.6 --lon=-122.6"
# KESTRANE_FLIGHTGEAR_AIRCRAFT  the aircraft (default c172p); fgfs takes the
#                            first --aircraft it is given, so not through ARGS
# FG_ROOT                    FlightGear's data folder, if not the packaged one

flightgear_port() { echo "${KESTRANE_FLIGHTGEAR_PORT:-5501}"; }

# True when FlightGear's property interface answers a read.
flightgear_answers() {
  # In a subshell, so the connection and the silenced errors end with it.
  (
    exec 3<>"/dev/tcp/127.0.0.1/$1" || exit 1
    printf 'data\r\nget /sim/time/elapsed-sec\r\n' >&3
    IFS= read -r -t 10 answer <&3 || exit 1
    [[ "$answer" =~ ^[0-9] ]]
  ) 2>/dev/null
}

# What a starting FlightGear is doing, in words, from its home folder
# ($FG_HOME, else ~/.fgfs): its navigation cache being built, else the
# subsystem its full log (fgfs.log there) names last.
flightgear_activity() {
  local home=${FG_HOME:-$HOME/.fgfs} subsystem
  if compgen -G "$home/navdata_*.cache-journal" >/dev/null; then
    echo "building its navigation cache (first start only; this takes minutes)"
    return
  fi
  subsystem=$(tail -n 1 "$home/fgfs.log" 2>/dev/null | sed -n 's/^[^]]*\]:\([a-z]*\).*/\1/p')
  case "$subsystem" in
    navaid | atc) echo "reading its airports and navaids" ;;
    terrain | tile | scenery) echo "loading scenery" ;;
    nasal | systems | aircraft | flight | autopilot | instruments | cockpit | sound) echo "loading the aircraft" ;;
    view | gui | graphics | canvas | particles) echo "opening its window" ;;
    *) echo "starting" ;;
  esac
}

# Starts fgfs in the background, in a session and process group of its own
# whose id is flightgear_pid, and waits until its property interface
# answers, saying how long it has waited.
start_flightgear() {
  local fgfs port log waited=0
  fgfs=$(command -v fgfs || true)
  [ -z "$fgfs" ] && [ -x /usr/games/fgfs ] && fgfs=/usr/games/fgfs
  if [ -z "$fgfs" ]; then
    say "FlightGear is not installed; install it with: sudo apt-get install -y flightgear flightgear-data-base"
    exit 1
  fi
  port=$(flightgear_port)
  if flightgear_answers "$port"; then
    say "FlightGear already answers on 127.0.0.1:$port: bridging to it"
    flightgear_pid=""
    return 0
  fi
  log="$(data_home)/flightgear.log"
  mkdir -p "$(dirname "$log")"
  local command=("$fgfs" "--aircraft=${KESTRANE_FLIGHTGEAR_AIRCRAFT:-c172p}" --airport=KSEA --runway=16L --disable-sound --disable-ai-traffic
    --disable-real-weather-fetch --disable-terrasync "--telnet=socket,bi,30,127.0.0.1,$port,tcp")
  # shellcheck disable=SC2206
  command+=(${KESTRANE_FLIGHTGEAR_ARGS:-})
  # Without a session bus FlightGear stops on a D-Bus assertion.
  if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
    command=(dbus-run-session -- "${command[@]}")
  fi
  say "starting FlightGear (log: $log)"
  # Its own group holds the wrapper, the bus and fgfs, which outlive the
  # wrapper when only it is signalled. A background job here is no group
  # leader, so setsid needs no fork and the pid is the group's id.
  setsid "${command[@]}" </dev/null >"$log" 2>&1 &
  flightgear_pid=$!
  until flightgear_answers "$port"; do
    if ! kill -0 "$flightgear_pid" 2>/dev/null; then
      say "FlightGear stopped while starting; the end of its log:"
      tail -n 5 "$log" >&2
      stop_flightgear
      exit 1
    fi
    if [ "$waited" -ge "${KESTRANE_FLIGHTGEAR_WAIT:-900}" ]; then
      say "FlightGear did not answer on 127.0.0.1:$port within $waited s; see $log"
      stop_flightgear
      exit 1
    fi
    sleep 5
    waited=$((waited + 5))
    say "waiting for FlightGear on 127.0.0.1:$port, ${waited} s: $(flightgear_activity)"
  done
  say "FlightGear answers on 127.0.0.1:$port after ${waited} s"
}

# True while a process of group $1 runs (its ended but unreaped members,
# such as the wrapper this shell has not waited for, do not count).
group_runs() { ps -e -o pgid=,stat= | awk -v group="$1" '$1 == group && $2 !~ /^Z/ { found = 1 } END { exit !found }'; }

# Stops everything start_flightgear started: the whole group is asked to end,
# waited for (KESTRANE_FLIGHTGEAR_STOP_WAIT seconds, 20 by default), killed
# if it has not ended by then, and the wrapper reaped.
stop_flightgear() {
  local group=${flightgear_pid:-} waited=0 limit
  [ -n "$group" ] || return 0
  # Our output may be a pipe whose reader is gone (`| tee` ended by the same
  # Ctrl+C): a write must fail, not end us before FlightGear is stopped.
  trap '' PIPE
  flightgear_pid=""
  limit=$((${KESTRANE_FLIGHTGEAR_STOP_WAIT:-20} * 10))
  if group_runs "$group"; then
    say "stopping FlightGear"
    kill -TERM -- "-$group" 2>/dev/null || true
    while group_runs "$group" && [ "$waited" -lt "$limit" ]; do
      sleep 0.1
      waited=$((waited + 1))
    done
    if group_runs "$group"; then
      say "FlightGear did not stop within $((limit / 10)) s: killing it"
      kill -KILL -- "-$group" 2>/dev/null || true
      while group_runs "$group"; do sleep 0.1; done
    fi
    say "FlightGear stopped"
  fi
  wait "$group" 2>/dev/null || true
}
