#include "DataGen.h"

bool generateStartup(const DataContext&) { return true; }
