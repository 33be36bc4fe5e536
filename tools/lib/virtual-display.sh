# Virtual X screen (Xvfb) with a window manager, for machines without a display. Source this
# file, then:
#   start_virtual_display WIDTHxHEIGHTxDEPTH [WINDOW_MANAGER]
#                          exports DISPLAY and XAUTHORITY; the window manager is openbox unless
#                          named: openbox, xfwm4, kwin (kwin_x11), twm or none
#   stop_window_manager    ends the window manager, as a crash would (SIGKILL): what it left on
#                          the root window stays there
#   stop_virtual_display   safe to call more than once (use it in a trap)
# One shell holds one virtual display at a time.

VIRTUAL_DISPLAY_DIR=
VIRTUAL_DISPLAY_XVFB_PID=
VIRTUAL_DISPLAY_WM_PID=
VIRTUAL_DISPLAY_BUS_PID=

# Polls "$@" every 0.1 s until it succeeds; gives up after $1 seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

# An EWMH window manager names a live window of its own on the root window.
window_manager_running() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK | grep -o '0x[0-9a-f]*') &&
        [[ $(xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -o '0x[0-9a-f]*') == "$check" ]]
}

# twm implements no EWMH; its icon manager window tells that it runs.
twm_running() {
    xwininfo -root -tree | grep -q '"TWM Icon Manager"'
}

# Starts window manager $1 on $DISPLAY, with its settings and caches in the display's folder.
start_window_manager() {
    local name=$1 dir=$VIRTUAL_DISPLAY_DIR/$1 running=window_manager_running
    [[ $name != none ]] || return 0
    mkdir -p "$dir/config" "$dir/cache"
    local program=() environment=(XDG_CONFIG_HOME="$dir/config" XDG_CACHE_HOME="$dir/cache")
    case $name in
        openbox) program=(openbox --sm-disable) ;;
        # xfwm4 reads its settings through xfconf, which it reaches on a session bus.
        xfwm4)
            local bus
            bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 \
                --nopidfile 2>>"$dir/log") || return 1
            VIRTUAL_DISPLAY_BUS_PID=$(sed -n 2p <<<"$bus")
            environment+=(DBUS_SESSION_BUS_ADDRESS="$(sed -n 1p <<<"$bus")")
            program=(xfwm4 --compositor=off --sm-client-disable)
            ;;
        # Without compositing: Xvfb has no GPU, and the frames are what matters here.
        kwin)
            environment+=(KWIN_COMPOSE=N QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=disabled:)
            program=(kwin_x11 --replace)
            ;;
        twm)
            program=(twm)
            running=twm_running
            ;;
        *)
            echo "unknown window manager: $name" >&2
            return 1
            ;;
    esac
    env "${environment[@]}" "${program[@]}" >"$dir/log" 2>&1 &
    VIRTUAL_DISPLAY_WM_PID=$!
    if ! wait_until 60 "$running"; then
        echo "$name did not start:" >&2
        cat "$dir/log" >&2
        return 1
    fi
}

start_virtual_display() {
    local geometry=$1 window_manager=${2:-openbox} cookie display
    VIRTUAL_DISPLAY_DIR=$(mktemp -d "${TMPDIR:-/tmp}/kalvora-x.XXXXXX")

    # 1. A fresh cookie, so that only our own clients reach this screen. The server accepts
    #    every cookie in its file; the display number is not known yet, :0 is a placeholder.
    cookie=$(mcookie)
    : >"$VIRTUAL_DISPLAY_DIR/server-auth"
    : >"$VIRTUAL_DISPLAY_DIR/client-auth"
    xauth -q -f "$VIRTUAL_DISPLAY_DIR/server-auth" add :0 . "$cookie"

    # 2. Xvfb picks the first free display number and writes it to descriptor 3.
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -noreset \
        -auth "$VIRTUAL_DISPLAY_DIR/server-auth" \
        3>"$VIRTUAL_DISPLAY_DIR/display-number" >"$VIRTUAL_DISPLAY_DIR/xvfb.log" 2>&1 &
    VIRTUAL_DISPLAY_XVFB_PID=$!
    if ! wait_until 20 grep -q . "$VIRTUAL_DISPLAY_DIR/display-number"; then
        echo "Xvfb did not start:" >&2
        cat "$VIRTUAL_DISPLAY_DIR/xvfb.log" >&2
        return 1
    fi
    display=":$(head -n1 "$VIRTUAL_DISPLAY_DIR/display-number")"

    export XAUTHORITY="$VIRTUAL_DISPLAY_DIR/client-auth"
    xauth -q add "$display" . "$cookie"
    export DISPLAY=$display
    # Qt wants a private runtime directory; a bare machine often has none.
    if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
        export XDG_RUNTIME_DIR="$VIRTUAL_DISPLAY_DIR/runtime"
        mkdir -m 700 "$XDG_RUNTIME_DIR"
    fi

    # 3. The window manager: frames, activation and focus behave as on a desktop.
    start_window_manager "$window_manager"
}

# Ends the process $1 (if it runs): TERM, then KILL after 5 s.
end_process() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    wait_until 5 eval "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_window_manager() {
    if [[ -n $VIRTUAL_DISPLAY_WM_PID ]]; then
        kill -KILL "$VIRTUAL_DISPLAY_WM_PID" 2>/dev/null || true
        wait "$VIRTUAL_DISPLAY_WM_PID" 2>/dev/null || true
    fi
    VIRTUAL_DISPLAY_WM_PID=
}

stop_virtual_display() {
    end_process "$VIRTUAL_DISPLAY_WM_PID"
    # The session bus of a window manager was not started by this shell: no wait for it.
    [[ -n $VIRTUAL_DISPLAY_BUS_PID ]] && kill -TERM "$VIRTUAL_DISPLAY_BUS_PID" 2>/dev/null
    end_process "$VIRTUAL_DISPLAY_XVFB_PID"
    VIRTUAL_DISPLAY_WM_PID=
    VIRTUAL_DISPLAY_BUS_PID=
    VIRTUAL_DISPLAY_XVFB_PID=
    [[ -n $VIRTUAL_DISPLAY_DIR ]] && rm -rf "$VIRTUAL_DISPLAY_DIR"
    VIRTUAL_DISPLAY_DIR=
}
