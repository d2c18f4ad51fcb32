#include "tableur/file/xml_batches.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/runtime/text.h"
#include "tableur/file/file_error.h"
#include "tableur/file/xml.h"

namespace tableur::file {
namespace {

constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_ws_pcdata_single;

std::string_view LocalPart(std::string_view name) {
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool AllSpace(std::string_view s) {
  return std::all_of(s.begin(), s.end(), IsSpace);
}

// The value of `encoding` in an XML declaration, or "".
std::string DeclaredEncoding(std::string_view declaration) {
  const auto at = declaration.find("encoding");
  if (at == std::string_view::npos) return {};
  const auto open = declaration.find_first_of("\"'", at);
  if (open == std::string_view::npos) return {};
  const auto close = declaration.find(declaration[open], open + 1);
  if (close == std::string_view::npos) return {};
  std::string value(declaration.substr(open + 1, close - open - 1));
  std::transform(value.begin(), value.end(), value.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return value;
}

}  // namespace

XmlBatches::XmlBatches(std::string_view part_name, std::string_view container, Handlers handlers)
    : part_(part_name), container_(container), handlers_(std::move(handlers)) {}

void XmlBatches::Fail(const std::string& what, std::uint64_t offset) const {
  throw FileError("the part " + part_ + " is not well-formed XML (" + what + " at offset " +
                  std::to_string(offset) + ")");
}

void XmlBatches::Feed(std::string_view bytes) {
  if (phase_ == Phase::Prolog && buffer_.empty() && !bytes.empty()) {
    // Anything but UTF-8 (a byte order mark of UTF-16 or UTF-32, or their zero bytes) is
    // read whole, as the parser converts it.
    const auto first = static_cast<unsigned char>(bytes.front());
    if (first == 0xFE || first == 0xFF || first == 0 ||
        bytes.substr(0, std::min<std::size_t>(bytes.size(), 4)).find('\0') !=
            std::string_view::npos) {
      phase_ = Phase::Whole;
    }
  }
  buffer_ += bytes;
  Scan();
  // Between the container's children only the one being read is held whole.
  CheckHeld(buffer_.size() - (phase_ == Phase::Items ? item_start_ : 0));
}

void XmlBatches::CheckHeld(std::size_t size) const {
  if (size > kLargestElement) {
    throw FileError(
        "the part " + part_ +
        (phase_ == Phase::Items ? " holds an element too large to be read" : " is too large"));
  }
}

void XmlBatches::Scan() {
  while (phase_ != Phase::Whole && scanned_ < buffer_.size()) {
    const char* data = buffer_.data();
    const void* open = std::memchr(data + scanned_, '<', buffer_.size() - scanned_);
    if (!open) {
      scanned_ = buffer_.size();
      return;
    }
    const auto at = static_cast<std::size_t>(static_cast<const char*>(open) - data);
    scanned_ = at;
    if (!ScanMarkup(at)) return;  // cut short: the next piece completes it
  }
}

// The markup starting at `at`; false when the buffer ends before it does.
bool XmlBatches::ScanMarkup(std::size_t at) {
  const std::string_view b(buffer_);
  const auto after = [&](std::string_view end, std::size_t from) {
    const auto found = b.find(end, from);
    return found == std::string_view::npos ? found : found + end.size();
  };
  if (at + 1 >= b.size()) return false;
  const char kind = b[at + 1];
  std::size_t end = std::string_view::npos;
  if (kind == '/') {
    const auto close = b.find('>', at + 2);
    if (close == std::string_view::npos) return false;
    std::string_view name = b.substr(at + 2, close - at - 2);
    while (!name.empty() && IsSpace(name.back()))
      name.remove_suffix(1);
    end = close + 1;
    scanned_ = end;
    EndTag(name, at, end);
    return true;
  } else if (kind == '?') {
    end = after("?>", at + 2);
    if (end == std::string_view::npos) return false;
    const auto pi = b.substr(at, end - at);
    if (phase_ == Phase::Prolog && pi.substr(0, 6) == "<?xml ") {
      const auto encoding = DeclaredEncoding(pi);
      if (!encoding.empty() && encoding != "utf-8" && encoding != "utf8") {
        phase_ = Phase::Whole;
        scanned_ = buffer_.size();
        return true;
      }
    }
  } else if (kind == '!') {
    if (b.size() - at < 9) return false;  // "<!--" or "<![CDATA[" not told apart yet
    if (b.substr(at, 4) == "<!--") {
      end = after("-->", at + 4);
    } else if (b.substr(at, 9) == "<![CDATA[") {
      end = after("]]>", at + 9);
    } else {
      // A document type declaration: its internal subset may hold '>' in quotes, comments
      // and declarations of its own.
      int brackets = 0;
      char quote = 0;
      for (std::size_t i = at + 2; i < b.size(); ++i) {
        const char c = b[i];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '[') {
          ++brackets;
        } else if (c == ']') {
          --brackets;
        } else if (c == '>' && brackets <= 0) {
          end = i + 1;
          break;
        } else if (c == '<' && b.substr(i, 4) == "<!--") {
          const auto close = after("-->", i + 4);
          if (close == std::string_view::npos) return false;
          i = close - 1;
        }
      }
    }
    if (end == std::string_view::npos) return false;
  } else {
    std::size_t i = at + 1;
    while (i < b.size() && !IsSpace(b[i]) && b[i] != '/' && b[i] != '>')
      ++i;
    const std::string_view name = b.substr(at + 1, i - at - 1);
    char quote = 0;
    for (; i < b.size(); ++i) {
      const char c = b[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '"' || c == '\'') {
        quote = c;
      } else if (c == '>') {
        break;
      }
    }
    if (i >= b.size()) return false;
    end = i + 1;
    scanned_ = end;  // before the handlers, which may drop what comes before
    StartTag(name, b[i - 1] == '/', end);
    return true;
  }
  scanned_ = end;
  return true;
}

void XmlBatches::StartTag(std::string_view name, bool empty, std::size_t end) {
  const auto open = [&] {
    if (depth_ < 2) names_.emplace_back(name);
    ++depth_;
  };
  switch (phase_) {
    case Phase::Prolog:
      phase_ = Phase::Head;
      if (empty) return;  // the document is its element alone
      open();
      if (container_.empty()) EndHead(end);
      return;
    case Phase::Head:
      if (!empty && depth_ == 1 && LocalPart(name) == container_) {
        open();
        EndHead(end);
      } else if (!empty) {
        open();
      }
      return;
    case Phase::Items:
      if (!empty) {
        open();
      } else if (depth_ == items_depth_) {
        ItemRead(end);
      }
      return;
    case Phase::Tail:
      if (!empty) open();
      return;
    case Phase::Whole:
      return;
  }
}

void XmlBatches::EndTag(std::string_view name, std::size_t at, std::size_t end) {
  const std::uint64_t offset = discarded_ + at;
  if (depth_ == 0) Fail("an end tag without its start tag", offset);
  if (depth_ <= 2) {
    if (names_.back() != name) Fail("the end tag " + std::string(name) + " mismatched", offset);
    names_.pop_back();
  }
  --depth_;
  if (phase_ != Phase::Items) return;
  if (depth_ == items_depth_) {
    ItemRead(end);
  } else if (depth_ < items_depth_) {
    // The container ends: what follows is the tail of the document.
    FlushBatch(at);
    phase_ = Phase::Tail;
  }
}

void XmlBatches::EndHead(std::size_t end) {
  CheckHeld(end);
  std::string text = buffer_.substr(0, end);
  for (auto it = names_.rbegin(); it != names_.rend(); ++it)
    text += "</" + *it + ">";
  head_ = Parse(text, 0, discarded_, 0, false);
  root_name_ = names_.front();
  container_name_ = container_.empty() ? std::string() : names_.back();
  items_depth_ = depth_;
  phase_ = Phase::Items;
  Discard(end);
  if (handlers_.head) handlers_.head(head_.document_element());
}

void XmlBatches::ItemRead(std::size_t end) {
  CheckHeld(end - item_start_);
  item_start_ = end;
  if (end - batch_start_ >= kBatchSize) FlushBatch(end);
}

void XmlBatches::FlushBatch(std::size_t end) {
  const std::string_view items(buffer_.data() + batch_start_, end - batch_start_);
  if (!AllSpace(items)) {
    const auto batch =
        Parse(buffer_, batch_start_, discarded_ + batch_start_, 0, true, end - batch_start_);
    if (handlers_.batch) handlers_.batch(batch);
  }
  Discard(end);
}

void XmlBatches::Discard(std::size_t n) {
  buffer_.erase(0, n);
  discarded_ += n;
  scanned_ -= std::min(scanned_, n);
  item_start_ -= std::min(item_start_, n);
  batch_start_ = 0;
}

pugi::xml_document XmlBatches::Parse(std::string& text, std::size_t from, std::uint64_t offset,
                                     std::size_t prefix, bool fragment, std::size_t size) const {
  size = std::min(size, text.size() - from);
  const auto body = std::string_view(text).substr(from + prefix, size - prefix);
  if (const auto bad = automation::text::FirstInvalidUtf8(body); bad != std::string_view::npos) {
    Fail("a byte that is not UTF-8", offset + bad);
  }
  // A batch is parsed where it lies, as it is dropped next; the rest is copied.
  pugi::xml_document document;
  const unsigned options = kParseOptions | (fragment ? pugi::parse_fragment : 0u);
  const auto result =
      fragment
          ? document.load_buffer_inplace(text.data() + from, size, options, pugi::encoding_utf8)
          : document.load_buffer(text.data() + from, size, options, pugi::encoding_utf8);
  if (!result) {
    const auto at = static_cast<std::uint64_t>(std::max<std::ptrdiff_t>(result.offset, 0));
    Fail(result.description(), offset + (at > prefix ? at - prefix : 0));
  }
  return document;
}

pugi::xml_document XmlBatches::Finish() {
  switch (phase_) {
    case Phase::Prolog:
    case Phase::Head:
    case Phase::Whole: {
      // No container's child came: the part is small, or not UTF-8; it is read whole.
      auto document = ParseXml(part_, buffer_);
      buffer_.clear();
      const auto root = document.document_element();
      if (handlers_.head) handlers_.head(root);
      auto items = container_.empty() ? root : Child(root, container_);
      if (items && handlers_.batch) handlers_.batch(items);
      items.remove_children();
      return document;
    }
    case Phase::Items:
      Fail("the document ends inside " + container_name_, discarded_ + buffer_.size());
    case Phase::Tail:
      break;
  }
  CheckHeld(buffer_.size());
  std::string prefix = "<" + root_name_ + ">";
  if (!container_name_.empty()) prefix += "<" + container_name_ + ">";
  std::string text = prefix + buffer_;
  const auto tail = Parse(text, 0, discarded_, prefix.size(), false);
  auto root = head_.document_element();
  bool container = !container_name_.empty();
  for (auto child : tail.document_element().children()) {
    if (container) {
      container = false;  // the container, closed in the head already
      continue;
    }
    root.append_copy(child);
  }
  return std::move(head_);
}

}  // namespace tableur::file
