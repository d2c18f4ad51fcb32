#pragma once

#include "engine/spreadsheet/palette.h"

namespace tableur::model {

using spreadsheet::IsPaletteIndex;
using spreadsheet::kDefaultPalette;
using spreadsheet::PaletteColor;

}  // namespace tableur::model
