#pragma once

// The packaging conventions around the parts: the content type of each part and the
// relationships that link one part to the others.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "tableur/file/package.h"

namespace tableur::file {

// "[Content_Types].xml": defaults by extension and overrides by part name.
class ContentTypes {
 public:
  static ContentTypes Read(const Package& package);
  void AddDefault(std::string extension, std::string type);
  void AddOverride(std::string part_name, std::string type);
  // The content type of a part, or "" when the package declares none.
  std::string TypeOf(std::string_view part_name) const;
  void WriteTo(Package& package) const;

 private:
  struct Entry {
    std::string key;
    std::string type;
  };
  std::vector<Entry> defaults_;
  std::vector<Entry> overrides_;
};

struct Relationship {
  std::string id;
  std::string type;
  std::string target;  // resolved: a part name of the package, or an external address
  bool external = false;
};

// The relationships of one part ("xl/workbook.xml"), or of the package (source "").
class Relationships {
 public:
  explicit Relationships(std::string source) : source_(std::move(source)) {}
  // None when the package has no relationship part for the source.
  static Relationships Read(const Package& package, std::string source);

  // Adds a relationship to a part of the package; returns its id ("rId1", "rId2", ...).
  std::string Add(std::string type, std::string target_part);
  const Relationship* FindById(std::string_view id) const;
  const Relationship* FindByType(std::string_view type) const;
  std::vector<const Relationship*> AllOfType(std::string_view type) const;
  bool Empty() const { return items_.empty(); }
  void WriteTo(Package& package) const;

 private:
  void Push(Relationship r);

  std::string source_;
  std::vector<Relationship> items_;
  std::unordered_map<std::string, std::size_t> by_id_;  // the first of each id
};

// "xl/worksheets/_rels/sheet1.xml.rels" for "xl/worksheets/sheet1.xml".
std::string RelationshipsPartName(std::string_view source);
// A target as written in a relationship part, resolved against the source's folder
// ("../comments1.xml" from "xl/worksheets/sheet1.xml" is "xl/comments1.xml").
std::string ResolveTarget(std::string_view source, std::string_view target);
// The reverse: the target of `part` written relative to the source's folder.
std::string RelativeTarget(std::string_view source, std::string_view part);

}  // namespace tableur::file
