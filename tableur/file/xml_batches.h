#pragma once

// Reading an XML part of any size without holding it whole: the children of one container
// element (a sheet's rows, the shared texts) come a batch at a time, each batch parsed by
// pugixml as a fragment; the rest of the document is parsed as usual. A compact scanner finds
// where the batches may be cut (between two children of the container) and nothing more:
// pugixml parses and checks every byte.

#include <cstdint>
#include <functional>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace tableur::file {

class XmlBatches {
 public:
  struct Handlers {
    // The document element, with what comes before the container's first child (the
    // container itself empty): called once, before the first batch.
    std::function<void(pugi::xml_node root)> head;
    // A node whose children are the next children of the container, in order.
    std::function<void(pugi::xml_node batch)> batch;
  };

  // `container`: the local name of the document element's child whose children come in
  // batches, or "" for the document element's own children.
  XmlBatches(std::string_view part_name, std::string_view container, Handlers handlers);

  // The part's bytes, in order, a piece at a time.
  void Feed(std::string_view bytes);
  // The whole document without the container's children. Bad XML, in any piece, fails with
  // FileError naming the part, as ParseXml does.
  pugi::xml_document Finish();

  // Bytes of XML parsed at once: larger batches cost memory, smaller ones calls.
  static constexpr std::size_t kBatchSize = 256 * 1024;
  // A single child of the container, or the document around them, may not exceed this.
  static constexpr std::size_t kLargestElement = 64ull << 20;

 private:
  enum class Phase { Prolog, Head, Items, Tail, Whole };
  void Scan();
  bool ScanMarkup(std::size_t at);
  void StartTag(std::string_view name, bool empty, std::size_t end);
  void EndTag(std::string_view name, std::size_t at, std::size_t end);
  void EndHead(std::size_t end);
  void ItemRead(std::size_t end);
  // Fails when more than the largest element would be held at once.
  void CheckHeld(std::size_t size) const;
  void FlushBatch(std::size_t end);
  void Discard(std::size_t n);
  // Parses `size` bytes of `text` from `from` (a fragment where it lies: the document lives
  // no longer than they do); `prefix` bytes of them were not in the part, at `offset`.
  pugi::xml_document Parse(std::string& text, std::size_t from, std::uint64_t offset,
                           std::size_t prefix, bool fragment,
                           std::size_t size = std::string::npos) const;
  [[noreturn]] void Fail(const std::string& what, std::uint64_t offset) const;

  std::string part_;
  std::string container_;
  Handlers handlers_;
  Phase phase_ = Phase::Prolog;
  std::string buffer_;
  std::uint64_t discarded_ = 0;     // bytes of the part before buffer_
  std::size_t scanned_ = 0;         // in buffer_
  std::size_t batch_start_ = 0;     // in buffer_
  std::size_t item_start_ = 0;      // in buffer_: where the child being read began
  int depth_ = 0;                   // elements open
  int items_depth_ = 0;             // the container's children open at this depth
  std::vector<std::string> names_;  // the open elements down to the container
  std::string root_name_;
  std::string container_name_;
  pugi::xml_document head_;
};

}  // namespace tableur::file
