#pragma once

#include "tableur/formula/value.h"

namespace tableur::model {

using automation::CellError;

// What a cell holds, or what its formula gave: the formula language's own values, so that
// cells and formulas exchange them as they are. Dates are numbers (serial days); a date
// format makes them read as dates.
using Value = formula::Value;

}  // namespace tableur::model
