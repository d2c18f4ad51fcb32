#pragma once

// The shared strings part: the texts of the cells, each once, with the character formats of
// those that carry some.

#include <cstdint>
#include <pugixml.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "tableur/file/package.h"
#include "tableur/model/format.h"

namespace tableur::file {

// A run of characters of a text with the font it shows in.
struct TextRun {
  std::string text;
  model::FontFormat font;
};

class SharedStringsWriter {
 public:
  // The number of a plain text in the part.
  std::uint32_t Add(const std::string& text);
  // The number of a text whose characters carry fonts of their own.
  std::uint32_t AddRich(const std::vector<TextRun>& runs);
  bool Empty() const { return count_ == 0; }
  // Writes the part, a piece at a time.
  void WriteTo(Package& package, const std::string& part_name, const PackageLimits& limits) const;

 private:
  std::string items_;  // the part's "si" elements, as text
  std::uint32_t count_ = 0;
  std::uint32_t references_ = 0;
  std::unordered_map<std::string, std::uint32_t> plain_;
};

// One text of the part: its characters, and its runs when it has any (a run without
// properties of its own has no font: it shows the cell's).
struct SharedString {
  std::string text;
  struct Run {
    std::string text;
    pugi::xml_node properties;  // "rPr", or null
  };
  std::vector<Run> runs;
};

class SharedStringsRead {
 public:
  SharedStringsRead() = default;
  // The runs point into a document of their properties: the object stays where it was read.
  SharedStringsRead(const SharedStringsRead&) = delete;
  SharedStringsRead& operator=(const SharedStringsRead&) = delete;
  // Reads the part a batch of texts at a time; fails with FileError when it is missing or bad.
  void Read(const Package& package, const std::string& part_name);
  // Number `index`; fails with FileError when the part has no such text.
  const SharedString& At(std::uint32_t index) const;

 private:
  pugi::xml_document properties_;  // the runs' properties, copied out of the part
  std::vector<SharedString> strings_;
};

// The text of an "is" or "si" element: its own "t", or its runs' texts one after the other
// (phonetic runs left out).
std::string InlineText(const pugi::xml_node& node);

}  // namespace tableur::file
