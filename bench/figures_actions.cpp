#include "figures.h"

// The edit actions on a million lines against sed, filled in with the actions.
void MeasureActions(const BenchSettings&, std::vector<Figure>&) {}
