#include "combat/TriggerManager.h"

#include "core/Globals.h"

void TriggerManager::cleanup() {
    for (Trigger& t : triggerPool) {
        t.active = false;
        t.type = TRIGGER_NONE;
    }
}
