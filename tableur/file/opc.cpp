#include "tableur/file/opc.h"

#include <algorithm>
#include <cctype>

#include "tableur/file/file_error.h"
#include "tableur/file/open_xml.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

bool EqualNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string_view Folder(std::string_view part) {
  const auto slash = part.rfind('/');
  return slash == std::string_view::npos ? std::string_view() : part.substr(0, slash);
}

std::vector<std::string_view> Split(std::string_view path) {
  std::vector<std::string_view> pieces;
  while (!path.empty()) {
    const auto slash = path.find('/');
    pieces.push_back(path.substr(0, slash));
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return pieces;
}

}  // namespace

ContentTypes ContentTypes::Read(const Package& package) {
  const std::string* content = package.Find(kContentTypesPart);
  if (!content) throw FileError("the package has no content types");
  const auto document = ParseXml(kContentTypesPart, *content);
  ContentTypes types;
  for (auto node : document.document_element().children()) {
    const std::string_view name = node.name();
    if (name == "Default") {
      types.AddDefault(node.attribute("Extension").value(), node.attribute("ContentType").value());
    } else if (name == "Override") {
      std::string_view part = node.attribute("PartName").value();
      if (!part.empty() && part.front() == '/') part.remove_prefix(1);
      types.AddOverride(std::string(part), node.attribute("ContentType").value());
    }
  }
  return types;
}

void ContentTypes::AddDefault(std::string extension, std::string type) {
  defaults_.push_back({std::move(extension), std::move(type)});
}

void ContentTypes::AddOverride(std::string part_name, std::string type) {
  overrides_.push_back({std::move(part_name), std::move(type)});
}

std::string ContentTypes::TypeOf(std::string_view part_name) const {
  if (!part_name.empty() && part_name.front() == '/') part_name.remove_prefix(1);
  for (const auto& e : overrides_) {
    if (EqualNoCase(e.key, part_name)) return e.type;
  }
  const auto dot = part_name.rfind('.');
  if (dot == std::string_view::npos) return {};
  const auto extension = part_name.substr(dot + 1);
  for (const auto& e : defaults_) {
    if (EqualNoCase(e.key, extension)) return e.type;
  }
  return {};
}

void ContentTypes::WriteTo(Package& package) const {
  pugi::xml_document document;
  auto root = NewRoot(document, "Types", ns::kContentTypes);
  for (const auto& e : defaults_) {
    auto node = root.append_child("Default");
    node.append_attribute("Extension") = e.key.c_str();
    node.append_attribute("ContentType") = e.type.c_str();
  }
  for (const auto& e : overrides_) {
    auto node = root.append_child("Override");
    node.append_attribute("PartName") = ("/" + e.key).c_str();
    node.append_attribute("ContentType") = e.type.c_str();
  }
  package.Put(kContentTypesPart, WriteXml(document));
}

Relationships Relationships::Read(const Package& package, std::string source) {
  Relationships relationships(std::move(source));
  const auto part = RelationshipsPartName(relationships.source_);
  const std::string* content = package.Find(part);
  if (!content) return relationships;
  const auto document = ParseXml(part, *content);
  for (auto node : document.document_element().children("Relationship")) {
    Relationship r;
    r.id = node.attribute("Id").value();
    r.type = node.attribute("Type").value();
    r.external = std::string_view(node.attribute("TargetMode").value()) == "External";
    const std::string_view target = node.attribute("Target").value();
    r.target = r.external ? std::string(target) : ResolveTarget(relationships.source_, target);
    relationships.Push(std::move(r));
  }
  return relationships;
}

void Relationships::Push(Relationship r) {
  by_id_.try_emplace(r.id, items_.size());
  items_.push_back(std::move(r));
}

std::string Relationships::Add(std::string type, std::string target_part) {
  std::string id;
  for (std::size_t n = items_.size() + 1;; ++n) {
    id = "rId" + std::to_string(n);
    if (!FindById(id)) break;
  }
  Push({id, std::move(type), std::move(target_part), false});
  return id;
}

const Relationship* Relationships::FindById(std::string_view id) const {
  const auto it = by_id_.find(std::string(id));
  return it == by_id_.end() ? nullptr : &items_[it->second];
}

const Relationship* Relationships::FindByType(std::string_view type) const {
  for (const auto& r : items_) {
    if (r.type == type) return &r;
  }
  return nullptr;
}

std::vector<const Relationship*> Relationships::AllOfType(std::string_view type) const {
  std::vector<const Relationship*> found;
  for (const auto& r : items_) {
    if (r.type == type) found.push_back(&r);
  }
  return found;
}

void Relationships::WriteTo(Package& package) const {
  pugi::xml_document document;
  auto root = NewRoot(document, "Relationships", ns::kRelationships);
  for (const auto& r : items_) {
    auto node = root.append_child("Relationship");
    node.append_attribute("Id") = r.id.c_str();
    node.append_attribute("Type") = r.type.c_str();
    node.append_attribute("Target") =
        (r.external ? r.target : RelativeTarget(source_, r.target)).c_str();
    if (r.external) node.append_attribute("TargetMode") = "External";
  }
  package.Put(RelationshipsPartName(source_), WriteXml(document));
}

std::string RelationshipsPartName(std::string_view source) {
  const auto folder = Folder(source);
  const auto name = source.substr(folder.empty() ? 0 : folder.size() + 1);
  std::string out(folder);
  if (!out.empty()) out += '/';
  out += "_rels/";
  out += name;
  out += ".rels";
  return out;
}

std::string ResolveTarget(std::string_view source, std::string_view target) {
  std::vector<std::string_view> pieces;
  if (!target.empty() && target.front() == '/') {
    target.remove_prefix(1);
  } else {
    pieces = Split(Folder(source));
  }
  for (auto piece : Split(target)) {
    if (piece == "..") {
      if (!pieces.empty()) pieces.pop_back();
    } else if (piece != "." && !piece.empty()) {
      pieces.push_back(piece);
    }
  }
  std::string out;
  for (auto piece : pieces) {
    if (!out.empty()) out += '/';
    out += piece;
  }
  return out;
}

std::string RelativeTarget(std::string_view source, std::string_view part) {
  const auto from = Split(Folder(source));
  const auto to = Split(part);
  std::size_t common = 0;
  while (common < from.size() && common + 1 < to.size() && from[common] == to[common])
    ++common;
  std::string out;
  for (std::size_t i = common; i < from.size(); ++i)
    out += "../";
  for (std::size_t i = common; i < to.size(); ++i) {
    out += to[i];
    if (i + 1 < to.size()) out += '/';
  }
  return out;
}

}  // namespace tableur::file
