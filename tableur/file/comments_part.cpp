// The comments part: the notes of a sheet's cells.

#include "tableur/file/drawing_part.h"
#include "tableur/file/file_error.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/shared_strings_part.h"
#include "tableur/file/xml.h"
#include "tableur/formula/reference.h"

namespace tableur::file {

std::string CommentsXml(const model::Sheet& sheet) {
  pugi::xml_document document;
  auto root = NewRoot(document, "comments", ns::kMain);
  // A note's author is part of its text in this application; the part wants one all the same.
  root.append_child("authors").append_child("author");
  auto list = root.append_child("commentList");
  sheet.ForEachCell(model::Rect::Sheet(), [&](model::CellRef ref, const model::Cell& cell) {
    if (!cell.note) return;
    auto comment = list.append_child("comment");
    comment.append_attribute("ref") =
        formula::FormatA1(formula::Area::Cell(ref.row, ref.column)).c_str();
    comment.append_attribute("authorId") = "0";
    auto t = comment.append_child("text").append_child("r").append_child("t");
    t.append_attribute("xml:space") = "preserve";
    t.text() = EscapeText(*cell.note).c_str();
  });
  return WriteXml(document);
}

void ReadComments(model::Sheet& sheet, const std::string& part, std::string_view part_name) {
  const auto document = ParseXml(part_name, part);
  ForEachChild(
      Child(document.document_element(), "commentList"), "comment", [&](pugi::xml_node comment) {
        const auto address = formula::ParseA1(comment.attribute("ref").value());
        if (!address || !address->area.IsSingleCell()) {
          throw FileError("the part " + std::string(part_name) + " gives a note to no cell");
        }
        const auto& at = address->area.first;
        sheet.Ensure({at.row, at.column}).note = InlineText(Child(comment, "text"));
      });
}

}  // namespace tableur::file
