#include "tableur/file/shared_strings_part.h"

#include "tableur/file/file_error.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/styles_part.h"
#include "tableur/file/xml.h"
#include "tableur/file/xml_batches.h"

namespace tableur::file {
namespace {

void AppendText(std::string& out, const std::string& text) {
  // Spaces at either end would be dropped by readers without this.
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\n' ||
                        text.back() == '\n' || text.front() == '\t' || text.back() == '\t')) {
    out += "<t xml:space=\"preserve\">";
  } else {
    out += "<t>";
  }
  AppendXmlText(out, EscapeText(text));
  out += "</t>";
}

}  // namespace

std::uint32_t SharedStringsWriter::Add(const std::string& text) {
  ++references_;
  if (auto it = plain_.find(text); it != plain_.end()) return it->second;
  items_ += "<si>";
  AppendText(items_, text);
  items_ += "</si>";
  plain_.emplace(text, count_);
  return count_++;
}

std::uint32_t SharedStringsWriter::AddRich(const std::vector<TextRun>& runs) {
  ++references_;
  items_ += "<si>";
  for (const auto& run : runs) {
    items_ += "<r>";
    pugi::xml_document properties;
    WriteRunFont(properties.append_child("rPr"), run.font);
    AppendXml(items_, properties.first_child());
    AppendText(items_, run.text);
    items_ += "</r>";
  }
  items_ += "</si>";
  return count_++;
}

void SharedStringsWriter::WriteTo(Package& package, const std::string& part_name,
                                  const PackageLimits& limits) const {
  auto part = package.WritePart(part_name, limits);
  part.Write(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?><sst xmlns=")");
  part.Write(ns::kMain);
  part.Write("\" count=\"" + std::to_string(references_) + "\" uniqueCount=\"" +
             std::to_string(count_) + "\">");
  part.Write(items_);
  part.Write("</sst>");
  part.Close();
}

std::string InlineText(const pugi::xml_node& node) {
  if (auto t = Child(node, "t")) return UnescapeText(t.text().get());
  std::string text;
  ForEachChild(node, "r",
               [&](pugi::xml_node r) { text += UnescapeText(Child(r, "t").text().get()); });
  return text;
}

void SharedStringsRead::Read(const Package& package, const std::string& part_name) {
  const auto read = [&](pugi::xml_node texts) {
    ForEachChild(texts, "si", [&](pugi::xml_node si) {
      SharedString s;
      s.text = InlineText(si);
      ForEachChild(si, "r", [&](pugi::xml_node r) {
        auto properties = Child(r, "rPr");
        if (properties) properties = properties_.append_copy(properties);
        s.runs.push_back({UnescapeText(Child(r, "t").text().get()), properties});
      });
      strings_.push_back(std::move(s));
    });
  };
  XmlBatches batches(part_name, "", {nullptr, read});
  if (!package.Stream(part_name, [&](std::string_view piece) { batches.Feed(piece); })) {
    throw FileError("the part " + part_name + " is missing");
  }
  batches.Finish();
}

const SharedString& SharedStringsRead::At(std::uint32_t index) const {
  if (index >= strings_.size()) {
    throw FileError("a cell refers to the shared text " + std::to_string(index) +
                    ", which the workbook does not hold");
  }
  return strings_[index];
}

}  // namespace tableur::file
