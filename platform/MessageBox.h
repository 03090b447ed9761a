#pragma once
// Every message box of the game goes through showMessageBox, so tests can replace it.
#include <allegro5/allegro.h>
#include <allegro5/allegro_native_dialog.h>

using MessageBoxFunction = int (*)(ALLEGRO_DISPLAY* parent, const char* title, const char* heading,
                                   const char* text, int flags);
extern MessageBoxFunction messageBoxFunction;

// Allegro's native box. Returns the pressed button (0 when none or closed).
int nativeMessageBox(ALLEGRO_DISPLAY* parent, const char* title, const char* heading, const char* text,
                     int flags);

int showMessageBox(ALLEGRO_DISPLAY* parent, const char* title, const char* heading, const char* text,
                   int flags);
// The game's "Error" box with the error style.
int showErrorBox(ALLEGRO_DISPLAY* parent, const char* text);
