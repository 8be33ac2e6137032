// tavro_pointer_watch: every pointer press, release and move the X server carries out, whichever
// client caused it and whichever client holds a grab, one line each on stdout as it happens:
//
//   press BUTTON X Y      release BUTTON X Y      move X Y
//
// (root coordinates). A browser run uses it to see what reached the screen while a pop-up menu
// lay over the game: a press the assistant made there would show here even when the menu took it
// and nothing else kept a trace. Runs until SIGINT or SIGTERM; exits 2 when the display or its
// RECORD extension is missing.
//
//   tavro_pointer_watch [--display NAME]

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>
#include <poll.h>
#include <signal.h>

#include <cstdio>
#include <cstring>
#include <string>

namespace {

volatile sig_atomic_t stopRequested = 0;

void RequestStop(int) { stopRequested = 1; }

// Intercepted device events arrive in wire format: the event's type in the first byte, the
// button in the second, the root position in the pointer fields.
void PrintEvent(XPointer, XRecordInterceptData* data) {
    if (data->category == XRecordFromServer && data->data_len * 4 >= sizeof(xEvent)) {
        const auto* event = reinterpret_cast<const xEvent*>(data->data);
        const int type = event->u.u.type & 0x7f;
        const int x = event->u.keyButtonPointer.rootX, y = event->u.keyButtonPointer.rootY;
        if (type == ButtonPress || type == ButtonRelease)
            std::printf("%s %d %d %d\n", type == ButtonPress ? "press" : "release", event->u.u.detail, x, y);
        else if (type == MotionNotify)
            std::printf("move %d %d\n", x, y);
        std::fflush(stdout);
    }
    XRecordFreeData(data);
}

}  // namespace

int main(int argc, char** argv) {
    std::string name;
    if (argc == 3 && std::strcmp(argv[1], "--display") == 0) name = argv[2];
    else if (argc != 1) {
        std::fprintf(stderr, "usage: tavro_pointer_watch [--display NAME]\n");
        return 2;
    }
    // RECORD wants two connections: one that asks for the context and one that receives it.
    Display* control = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    Display* data = XOpenDisplay(name.empty() ? nullptr : name.c_str());
    int major = 0, minor = 0;
    if (!control || !data || !XRecordQueryVersion(control, &major, &minor)) {
        std::fprintf(stderr, "tavro_pointer_watch: no X display with the RECORD extension\n");
        return 2;
    }
    XRecordRange* range = XRecordAllocRange();
    range->device_events.first = ButtonPress;
    range->device_events.last = MotionNotify;
    XRecordClientSpec clients = XRecordAllClients;
    XRecordContext context = XRecordCreateContext(control, 0, &clients, 1, &range, 1);
    XFree(range);
    if (!context) {
        std::fprintf(stderr, "tavro_pointer_watch: the X server refused a record context\n");
        return 2;
    }
    XSync(control, False);
    if (!XRecordEnableContextAsync(data, context, PrintEvent, nullptr)) {
        std::fprintf(stderr, "tavro_pointer_watch: cannot enable the record context\n");
        return 2;
    }
    struct sigaction action {};
    action.sa_handler = RequestStop;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    std::printf("watching\n");
    std::fflush(stdout);
    pollfd watched{ConnectionNumber(data), POLLIN, 0};
    while (!stopRequested) {
        XRecordProcessReplies(data);
        poll(&watched, 1, 100);
    }
    // The server drops the context with the connections; closing the data connection by hand
    // would wait for the end of a reply stream that only ends once the context is disabled.
    return 0;
}
