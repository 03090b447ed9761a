/*
 * Sends every message box through the replaceable messageBoxFunction, which starts as Allegro's
 * native box. showErrorBox only fixes the title, the heading and the error style.
 */
#include "platform/MessageBox.h"

int nativeMessageBox(ALLEGRO_DISPLAY* parent, const char* title, const char* heading, const char* text,
                     int flags) {
    if (!al_is_native_dialog_addon_initialized()) al_init_native_dialog_addon();
    // The dialog addon is started on first use, so a box can appear before the rest of setup has
    // run. The null argument asks for the default buttons.
    return al_show_native_message_box(parent, title, heading, text, nullptr, flags);
}

MessageBoxFunction messageBoxFunction = nativeMessageBox;

int showMessageBox(ALLEGRO_DISPLAY* parent, const char* title, const char* heading, const char* text,
                   int flags) {
    return messageBoxFunction(parent, title, heading, text, flags);
}

int showErrorBox(ALLEGRO_DISPLAY* parent, const char* text) {
    return showMessageBox(parent, "Error", "Error", text, ALLEGRO_MESSAGEBOX_ERROR);
}
