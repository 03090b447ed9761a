#include "DataGen.h"

bool generateEffects(const DataContext&) { return true; }
