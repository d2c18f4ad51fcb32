#pragma once

// The built-in document properties, in the core and the extended properties parts.

#include <string>

#include "tableur/file/package.h"
#include "tableur/model/workbook.h"

namespace tableur::file {

std::string CorePropertiesXml(const model::DocumentProperties& properties);
std::string ExtendedPropertiesXml(const model::DocumentProperties& properties);
void ReadCoreProperties(model::DocumentProperties& properties, const std::string& part,
                        std::string_view part_name);
void ReadExtendedProperties(model::DocumentProperties& properties, const std::string& part,
                            std::string_view part_name);

// A date as the properties write it ("2004-03-03T10:30:00Z"), and back; the serial is taken
// as universal time.
std::string W3cDateTime(double serial);
std::optional<double> ParseW3cDateTime(std::string_view text);

}  // namespace tableur::file
