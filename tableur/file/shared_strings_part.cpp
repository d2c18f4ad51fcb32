#include "tableur/file/shared_strings_part.h"

#include "tableur/file/file_error.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/styles_part.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

void AppendText(pugi::xml_node parent, const std::string& text) {
  auto t = parent.append_child("t");
  // Spaces at either end would be dropped by readers without this.
  if (!text.empty() && (text.front() == ' ' || text.back() == ' ' || text.front() == '\n' ||
                        text.back() == '\n' || text.front() == '\t' || text.back() == '\t')) {
    t.append_attribute("xml:space") = "preserve";
  }
  t.text() = EscapeText(text).c_str();
}

}  // namespace

std::uint32_t SharedStringsWriter::Add(const std::string& text) {
  ++references_;
  if (auto it = plain_.find(text); it != plain_.end()) return it->second;
  if (!root_) root_ = NewRoot(document_, "sst", ns::kMain);
  AppendText(root_.append_child("si"), text);
  plain_.emplace(text, count_);
  return count_++;
}

std::uint32_t SharedStringsWriter::AddRich(const std::vector<TextRun>& runs) {
  ++references_;
  if (!root_) root_ = NewRoot(document_, "sst", ns::kMain);
  auto si = root_.append_child("si");
  for (const auto& run : runs) {
    auto r = si.append_child("r");
    WriteRunFont(r.append_child("rPr"), run.font);
    AppendText(r, run.text);
  }
  return count_++;
}

std::string SharedStringsWriter::Xml() const {
  auto root = root_;
  root.append_attribute("count") = references_;
  root.append_attribute("uniqueCount") = count_;
  return WriteXml(document_);
}

std::string InlineText(const pugi::xml_node& node) {
  if (auto t = Child(node, "t")) return UnescapeText(t.text().get());
  std::string text;
  ForEachChild(node, "r",
               [&](pugi::xml_node r) { text += UnescapeText(Child(r, "t").text().get()); });
  return text;
}

void SharedStringsRead::Read(const std::string& part, std::string_view part_name) {
  document_ = ParseXml(part_name, part);
  ForEachChild(document_.document_element(), "si", [&](pugi::xml_node si) {
    SharedString s;
    s.text = InlineText(si);
    ForEachChild(si, "r", [&](pugi::xml_node r) {
      s.runs.push_back({UnescapeText(Child(r, "t").text().get()), Child(r, "rPr")});
    });
    strings_.push_back(std::move(s));
  });
}

const SharedString& SharedStringsRead::At(std::uint32_t index) const {
  if (index >= strings_.size()) {
    throw FileError("a cell refers to the shared text " + std::to_string(index) +
                    ", which the workbook does not hold");
  }
  return strings_[index];
}

}  // namespace tableur::file
