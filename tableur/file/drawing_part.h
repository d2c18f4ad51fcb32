#pragma once

// What hangs from a sheet beside its cells: its notes (a comments part and their boxes in a
// legacy drawing), its form check boxes (legacy drawing) and its other shapes (a drawing).

#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tableur/file/opc.h"
#include "tableur/file/package.h"
#include "tableur/model/sheet.h"

namespace tableur::file {

struct WorkbookWriting;

// Writes the sheet's notes and shapes as parts of their own, related to the sheet's part, and
// the references to them into the sheet's root element.
void WriteSheetDrawings(const model::Sheet& sheet, const std::string& sheet_part,
                        pugi::xml_node sheet_root, Relationships& relationships,
                        WorkbookWriting& writing);

// Reads them back into the sheet from the parts the sheet's relationships name.
void ReadSheetDrawings(model::Sheet& sheet, const pugi::xml_node& sheet_root,
                       const Relationships& relationships, const Package& package);

// The parts themselves.
std::string CommentsXml(const model::Sheet& sheet);
void ReadComments(model::Sheet& sheet, const std::string& part, std::string_view part_name);

// The legacy drawing: check boxes, and the boxes of the notes (`first_note_id` numbers them
// after the shapes).
std::string VmlXml(const model::Sheet& sheet, const std::vector<const model::Shape*>& check_boxes,
                   bool notes, int drawing_number);
std::vector<model::Shape> ReadVmlShapes(const std::string& part, std::string_view part_name);

std::string DrawingXml(const model::Sheet& sheet, const std::vector<const model::Shape*>& shapes);
std::vector<model::Shape> ReadDrawingShapes(const model::Sheet& sheet, const std::string& part,
                                            std::string_view part_name);

}  // namespace tableur::file
