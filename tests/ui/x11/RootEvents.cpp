// Prints what happens to the root window's children, one event a line, as a window manager sees
// its windows come and go; the tests read where a window was on the screen, and when:
//   ready                              (listening: everything after this is seen)
//   create|configure ID X Y WIDTH HEIGHT BORDER
//   map|unmap|destroy ID
//   message ID ATOM                    (a client message sent to the root window about ID)
// IDs are decimal, as xdotool prints them. Runs until the display goes away or it is killed.
#include <xcb/xcb.h>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class T>
using Reply = std::unique_ptr<T, FreeReply>;

std::string AtomName(xcb_connection_t* connection, xcb_atom_t atom) {
    Reply<xcb_get_atom_name_reply_t> name(
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, atom), nullptr));
    return name ? std::string(xcb_get_atom_name_name(name.get()),
                              xcb_get_atom_name_name_length(name.get()))
                : std::to_string(atom);
}

}  // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection) != 0) {
        std::fputs("root-events: no X display\n", stderr);
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    if (Reply<xcb_generic_error_t> error(xcb_request_check(
            connection,
            xcb_change_window_attributes_checked(connection, root, XCB_CW_EVENT_MASK, &mask)));
        error) {
        std::fputs("root-events: cannot watch the root window\n", stderr);
        return 1;
    }
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    std::puts("ready");
    while (Reply<xcb_generic_event_t> event{xcb_wait_for_event(connection)}) {
        switch (event->response_type & 0x7f) {
            case XCB_CREATE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_create_notify_event_t*>(event.get());
                std::printf("create %u %d %d %u %u %u\n", e->window, e->x, e->y, e->width,
                            e->height, e->border_width);
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* e = reinterpret_cast<const xcb_configure_notify_event_t*>(event.get());
                std::printf("configure %u %d %d %u %u %u\n", e->window, e->x, e->y, e->width,
                            e->height, e->border_width);
                break;
            }
            case XCB_MAP_NOTIFY:
                std::printf("map %u\n",
                            reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window);
                break;
            case XCB_UNMAP_NOTIFY:
                std::printf("unmap %u\n",
                            reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window);
                break;
            case XCB_DESTROY_NOTIFY:
                std::printf(
                    "destroy %u\n",
                    reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window);
                break;
            case XCB_CLIENT_MESSAGE: {
                const auto* e = reinterpret_cast<const xcb_client_message_event_t*>(event.get());
                std::printf("message %u %s\n", e->window, AtomName(connection, e->type).c_str());
                break;
            }
            default:
                break;
        }
    }
    xcb_disconnect(connection);
    return 0;
}
