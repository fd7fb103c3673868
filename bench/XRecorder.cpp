/*
 * Connects to an X server as an ordinary client and turns its raw notifications into timed events
 * about the root window's direct children. The constructor finds the root and the Damage event
 * base and asks for notifications; Next then takes raw events off the connection and passes them
 * to Translate, which filters them by those two values. Name, Pid and Geometry make blocking
 * requests on the same connection. The constructor returns early on failure, so Ok() has to hold
 * before other calls.
 */
#include "XRecorder.h"

#include <poll.h>
#include <xcb/damage.h>

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace xrecord {

const char* KindName(TKind kind) {
    switch (kind) {
        case TKind::Create: return "create";
        case TKind::Map: return "map";
        case TKind::Paint: return "paint";
        case TKind::Unmap: return "unmap";
        case TKind::Destroy: return "destroy";
    }
    return "?";
}

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    // For example, 12 s and 500000 ns give 12000.5.
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

TRecorder::TRecorder(const char* display) {
    int screenNumber = 0;
    connection = xcb_connect(display, &screenNumber);
    // xcb_connect reports failure through the connection's error state, not a null pointer, so the
    // destructor still has to disconnect it.
    if (xcb_connection_has_error(connection)) {
        error = "cannot connect to the X display";
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(connection);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
    // A display such as ":0.1" sets screenNumber to 1, so this steps once, to the second screen.
    for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
    root = screens.data->root;

    // A paint is seen through the Damage extension: the first drawing into a window after it
    // was created. (The program's windows have no background of their own that the server
    // would paint for them.)
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(connection, &xcb_damage_id);
    if (!damage || !damage->present) {
        error = "the X server has no Damage extension";
        return;
    }
    // The server assigns extension event codes at run time, so the base is kept for Translate.
    damageEvent = damage->first_event;
    // Damage requires the version exchange before its other requests; the reply itself is only
    // freed.
    free(xcb_damage_query_version_reply(
        connection, xcb_damage_query_version(connection, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
        nullptr));

    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // The checked request waits for the server's verdict, so a refusal appears here and not later
    // among the events.
    xcb_generic_error_t* failure = xcb_request_check(
        connection, xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask));
    if (failure) {
        free(failure);
        error = "cannot watch the root window";
    }
}

TRecorder::~TRecorder() {
    if (connection) xcb_disconnect(connection);
}

std::optional<TEvent> TRecorder::Translate(xcb_generic_event_t* event, double when) {
    // The top bit marks events sent by another client; without it both kinds match the same cases.
    const uint8_t type = event->response_type & 0x7f;
    switch (type) {
        case XCB_CREATE_NOTIFY: {
            auto* e = reinterpret_cast<xcb_create_notify_event_t*>(event);
            if (e->parent != root) return std::nullopt;
            // Watched from its creation on, so that no drawing into it can come first.
            xcb_damage_create(connection, xcb_generate_id(connection), e->window,
                              XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
            // Next sleeps in poll without flushing, so an unsent request would leave the window
            // unwatched meanwhile.
            xcb_flush(connection);
            return TEvent{TKind::Create, e->window, when};
        }
        case XCB_MAP_NOTIFY: {
            auto* e = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (e->event != root) return std::nullopt;
            return TEvent{TKind::Map, e->window, when};
        }
        case XCB_UNMAP_NOTIFY: {
            auto* e = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
            if (e->event != root) return std::nullopt;
            return TEvent{TKind::Unmap, e->window, when};
        }
        case XCB_DESTROY_NOTIFY: {
            auto* e = reinterpret_cast<xcb_destroy_notify_event_t*>(event);
            if (e->event != root) return std::nullopt;
            return TEvent{TKind::Destroy, e->window, when};
        }
        default:
            if (type == damageEvent + XCB_DAMAGE_NOTIFY) {
                auto* e = reinterpret_cast<xcb_damage_notify_event_t*>(event);
                // Nothing empties the damage region, so the NON_EMPTY level reports each watched
                // window once.
                return TEvent{TKind::Paint, e->drawable, when};
            }
            return std::nullopt;  // errors about windows that went before their damage came
    }
}

// Events already queued are returned even after the deadline, which is checked only when the queue
// is empty. An empty result means the deadline passed or the connection failed.
std::optional<TEvent> TRecorder::Next(double deadline) {
    for (;;) {
        xcb_generic_event_t* event = xcb_poll_for_event(connection);
        if (!event) {
            if (xcb_connection_has_error(connection)) return std::nullopt;
            const double left = deadline - Now();
            if (left <= 0) return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(connection), POLLIN, 0};
            // Rounded up, since 0.4 ms cut to 0 would make the loop spin. The result can be
            // ignored: the next pass checks queue and clock again.
            poll(&fd, 1, static_cast<int>(std::ceil(left)));
            continue;
        }
        const double when = Now();
        std::optional<TEvent> translated = Translate(event, when);
        free(event);
        if (translated) return translated;
    }
}

xcb_atom_t TRecorder::Atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::char_traits<char>::length(name)), name),
        nullptr);
    const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

std::string TRecorder::Name(xcb_window_t window) {
    // The first non-empty name wins; a missing property or a vanished window leaves it empty.
    for (xcb_atom_t property : {Atom("_NET_WM_NAME"), xcb_atom_t(XCB_ATOM_WM_NAME)}) {
        // The length counts 4-byte units, so a name is cut at 4096 bytes.
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        std::string name;
        if (reply && reply->format == 8)
            name.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(reply)));
        free(reply);
        if (!name.empty()) return name;
    }
    return {};
}

std::uint32_t TRecorder::Pid(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, Atom("_NET_WM_PID"), XCB_ATOM_CARDINAL, 0, 1),
        nullptr);
    std::uint32_t pid = 0;
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 4)
        pid = *static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
    free(reply);
    return pid;
}

bool TRecorder::Geometry(xcb_window_t window, int& x, int& y, int& width, int& height) {
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
    if (!geometry) return false;
    // Geometry's own x and y are relative to the parent, which may be a window manager's frame, so
    // the window's origin is translated to the root. The outputs stay untouched if either request
    // fails.
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr);
    const bool ok = place != nullptr;
    if (ok) {
        x = place->dst_x;
        y = place->dst_y;
        width = geometry->width;
        height = geometry->height;
    }
    free(place);
    free(geometry);
    return ok;
}

}  // namespace xrecord
