# Virtual X screen (Xvfb) with a window manager (openbox), for machines without a display.
# Source this file, then:
#   start_virtual_display WIDTHxHEIGHTxDEPTH   exports DISPLAY and XAUTHORITY
#   stop_virtual_display                       safe to call more than once (use it in a trap)

VIRTUAL_DISPLAY_DIR=
VIRTUAL_DISPLAY_XVFB_PID=
VIRTUAL_DISPLAY_WM_PID=

# Polls "$@" every 0.1 s until it succeeds; gives up after $1 seconds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
}

window_manager_running() {
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'
}

start_virtual_display() {
    local geometry=$1 cookie display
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
    openbox --sm-disable >"$VIRTUAL_DISPLAY_DIR/openbox.log" 2>&1 &
    VIRTUAL_DISPLAY_WM_PID=$!
    if ! wait_until 20 window_manager_running; then
        echo "openbox did not start:" >&2
        cat "$VIRTUAL_DISPLAY_DIR/openbox.log" >&2
        return 1
    fi
}

# Ends the process $1 (if it runs): TERM, then KILL after 5 s.
end_process() {
    local pid=$1
    [[ -n $pid ]] && kill -0 "$pid" 2>/dev/null || return 0
    kill -TERM "$pid" 2>/dev/null || true
    wait_until 5 eval "! kill -0 $pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

stop_virtual_display() {
    end_process "$VIRTUAL_DISPLAY_WM_PID"
    end_process "$VIRTUAL_DISPLAY_XVFB_PID"
    VIRTUAL_DISPLAY_WM_PID=
    VIRTUAL_DISPLAY_XVFB_PID=
    [[ -n $VIRTUAL_DISPLAY_DIR ]] && rm -rf "$VIRTUAL_DISPLAY_DIR"
    VIRTUAL_DISPLAY_DIR=
}
