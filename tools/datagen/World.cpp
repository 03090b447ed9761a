#include "DataGen.h"

bool generateWorld(const DataContext&) { return true; }
