// xclose <window id>: asks a window to close, as a window manager's close button does.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

// Sends the window a WM_PROTOCOLS client message carrying WM_DELETE_WINDOW, the same request a
// close button makes, and exits without waiting for any reply. The id is parsed in base 0, so
// decimal, 0x hex and leading-zero octal all work. It exits with 2 on wrong arguments and 1
// without a display.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: xclose <window id>\n");
        return 2;
    }
    Display* dpy = XOpenDisplay(nullptr);
    if (!dpy) {
        std::fprintf(stderr, "xclose: no display\n");
        return 1;
    }
    Window w = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = w;
    ev.xclient.message_type = XInternAtom(dpy, "WM_PROTOCOLS", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = static_cast<long>(XInternAtom(dpy, "WM_DELETE_WINDOW", False));
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(dpy, w, False, NoEventMask, &ev);
    XFlush(dpy);
    XCloseDisplay(dpy);
    return 0;
}
