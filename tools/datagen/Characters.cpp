#include "DataGen.h"

bool generateCharacters(const DataContext&) { return true; }
