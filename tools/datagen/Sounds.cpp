#include "DataGen.h"

bool generateSounds(const DataContext&) { return true; }
