#pragma once
// What the game does when its X display fails under it: another program destroyed its window, or
// the X server went away. Xlib's own handlers call exit(), whose clean-up of Allegro from inside a
// drawing call or the library's event thread hangs or crashes; the game instead logs one line and
// ends at once with status 1. The user's files are written whole at every save, so nothing is lost.

// Installs the game's X error and X connection error handlers. Call once, after the display is
// created (so they replace any set while it was made). Harmless without an X server: only Xlib
// calls them.
void installXConnectionHandlers();
