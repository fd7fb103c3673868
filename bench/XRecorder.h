#pragma once
// Records what an X server does with the top-level windows of its clients, as another client
// sees it: a window created, mapped, first painted into, unmapped, destroyed. Each event carries
// the moment this recorder received it. Used by the start-up benchmark and by the test of the
// order in which the windows come and go.

#include <xcb/xcb.h>

#include <cstdint>
#include <optional>
#include <string>

namespace xrecord {

enum class TKind { Create, Map, Paint, Unmap, Destroy };

const char* KindName(TKind kind);

struct TEvent {
    TKind Kind;
    xcb_window_t Window;
    /** When the recorder received it, in milliseconds on the monotonic clock. */
    double Milliseconds;
};

/** The monotonic clock in milliseconds, the same clock as TEvent::Milliseconds. */
double Now();

class TRecorder {
public:
    /** Connects to `display` (nullptr: $DISPLAY). Check Ok() afterwards. */
    explicit TRecorder(const char* display);
    ~TRecorder();
    TRecorder(const TRecorder&) = delete;
    TRecorder& operator=(const TRecorder&) = delete;

    bool Ok() const { return error.empty(); }
    const std::string& Error() const { return error; }

    /** The next event, waiting until the monotonic moment `deadline` (milliseconds) at most. */
    std::optional<TEvent> Next(double deadline);

    /** The window's name (_NET_WM_NAME, else WM_NAME); empty once it is gone. */
    std::string Name(xcb_window_t window);
    /** The process that owns the window as it says itself (_NET_WM_PID), or 0. */
    std::uint32_t Pid(xcb_window_t window);
    /** Where the window is, relative to the root, and its size. */
    bool Geometry(xcb_window_t window, int& x, int& y, int& width, int& height);

private:
    xcb_atom_t Atom(const char* name);
    std::optional<TEvent> Translate(xcb_generic_event_t* event, double when);

    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    std::uint8_t damageEvent = 0;
    std::string error;
};

}  // namespace xrecord
