#include "figures.h"

// Select files in the real window, filled in with the window.
void MeasureWindow(const BenchSettings&, std::vector<Figure>&) {}
