#include "platform/XConnection.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>

namespace {
// The names of the core protocol's errors, by code.
static const char* const coreErrorNames[] = {
    "",          "BadRequest", "BadValue",    "BadWindow",   "BadPixmap", "BadAtom",
    "BadCursor", "BadFont",    "BadMatch",    "BadDrawable", "BadAccess", "BadAlloc",
    "BadColor",  "BadGC",      "BadIDChoice", "BadName",     "BadLength", "BadImplementation"};

std::atomic<bool> quitting{false};

// Appends `text` to the line at `at`, never past `end`; returns the new end of the line.
char* append(char* at, const char* end, const char* text) {
    while (*text && at < end)
        *at++ = *text++;
    return at;
}

char* appendNumber(char* at, const char* end, unsigned long n) {
    char digits[24];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n > 0);
    while (count > 0 && at < end)
        *at++ = digits[--count];
    return at;
}

// Logs `line` and ends the process without the exit handlers. The handlers may run on any thread,
// the library's event thread included, and on several at once: only the first one logs and ends
// the process; the others wait for it.
[[noreturn]] void quit(const char* line, size_t length) {
    if (quitting.exchange(true)) {
        for (;;)
            pause();
    }
    // A line the log has begun goes out first, unless another thread is writing to it right now.
    if (ftrylockfile(stdout) == 0) {
        fflush_unlocked(stdout);
        funlockfile(stdout);
    }
    ssize_t written = write(STDOUT_FILENO, line, length);
    (void)written;
    _exit(1);
}

int onXError(Display*, XErrorEvent* error) {
    char line[160];
    const char* end = line + sizeof line;
    char* at = append(line, end, "X error ");
    if (error->error_code < sizeof coreErrorNames / sizeof coreErrorNames[0] && error->error_code > 0) {
        at = append(at, end, coreErrorNames[error->error_code]);
    } else {
        at = appendNumber(at, end, error->error_code);
    }
    at = append(at, end, " (request ");
    at = appendNumber(at, end, error->request_code);
    at = append(at, end, ".");
    at = appendNumber(at, end, error->minor_code);
    at = append(at, end, "): the game window or display is gone; quitting.\n");
    quit(line, static_cast<size_t>(at - line));
}

int onXConnectionLost(Display*) {
    static const char line[] = "lost the connection to the X display: quitting.\n";
    quit(line, sizeof line - 1);
}
} // namespace

void installXConnectionHandlers() {
    XSetErrorHandler(onXError);
    XSetIOErrorHandler(onXConnectionLost);
}
