#include "platform/window_frame.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <thread>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace kvs {

namespace {

xcb_atom_t internAtom(xcb_connection_t* c, const char* name) {
    xcb_intern_atom_reply_t* r =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(r);
    return a;
}

// Up to `count` 32-bit values of a property, or none when it is not set.
std::vector<uint32_t> property32(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t type,
                                 uint32_t count) {
    xcb_get_property_reply_t* r = xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, type, 0, count), nullptr);
    std::vector<uint32_t> values;
    if (r && r->format == 32) {
        const auto* d = static_cast<const uint32_t*>(xcb_get_property_value(r));
        values.assign(d, d + xcb_get_property_value_length(r) / 4);
    }
    std::free(r);
    return values;
}

// Asks an EWMH window manager which frame it would give the unmapped window `w`
// (in device pixels); none when no such window manager runs or it does not answer.
QMargins askWindowManager(xcb_connection_t* c, xcb_window_t w) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    const xcb_atom_t request = internAtom(c, "_NET_REQUEST_FRAME_EXTENTS");
    const xcb_atom_t extents = internAtom(c, "_NET_FRAME_EXTENTS");
    const std::vector<uint32_t> supported = property32(c, root, internAtom(c, "_NET_SUPPORTED"), XCB_ATOM_ATOM, 4096);
    if (std::find(supported.begin(), supported.end(), request) == supported.end()) return {};

    xcb_client_message_event_t ev{};
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = w;
    ev.type = request;
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&ev));
    xcb_flush(c);
    // The answer is a property on the window; a window manager sets it within a few milliseconds.
    for (int i = 0; i < 100; ++i) {
        const std::vector<uint32_t> e = property32(c, w, extents, XCB_ATOM_CARDINAL, 4);
        if (e.size() == 4)
            return QMargins(static_cast<int>(e[0]), static_cast<int>(e[2]), static_cast<int>(e[1]),
                            static_cast<int>(e[3]));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return {};
}

// The frame of a window with the flags and size limits of `window`, learnt from
// an unmapped stand-in window (nothing shows on the screen).
QMargins frameOfKind(const QWidget* window) {
    QWindow probe;
    probe.setFlags(window->windowFlags());
    probe.setMinimumSize(window->minimumSize());
    probe.setMaximumSize(window->maximumSize());
    probe.resize(window->size());
    probe.create();
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
        return probe.frameMargins();
    const QMargins device = askWindowManager(x11->connection(), static_cast<xcb_window_t>(probe.winId()));
    const qreal ratio = probe.devicePixelRatio();
    auto logical = [ratio](int px) { return qRound(px / ratio); };
    return QMargins(logical(device.left()), logical(device.top()), logical(device.right()), logical(device.bottom()));
}

}  // namespace

QMargins frameMargins(const QWidget* window) {
    if (!window || !window->isWindow()) return {};
    const QRect outer = window->frameGeometry();
    const QRect inner = window->geometry();
    if (outer != inner)
        return QMargins(inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
                        outer.bottom() - inner.bottom());
    // Not framed yet: the frame of its kind, asked once per kind.
    static std::map<std::pair<int, bool>, QMargins> known;
    const std::pair<int, bool> kind{static_cast<int>(window->windowFlags()),
                                    window->minimumSize() == window->maximumSize()};
    auto it = known.find(kind);
    if (it == known.end()) it = known.emplace(kind, frameOfKind(window)).first;
    return it->second;
}

}  // namespace kvs
