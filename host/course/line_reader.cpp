#include "host/course/line_reader.h"

#include <histedit.h>
#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstring>
#include <iostream>

#include "host/process/signals.h"

namespace host::course {

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::wstring Widened(const std::string& s) {
  std::wstring out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < n && i + k < s.size(); ++k)
      c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += static_cast<wchar_t>(c);
    i += n;
  }
  return out;
}

// The line editor shows and measures wide characters through the C library's character
// locale: the environment's, or C.UTF-8 when that one is not UTF-8.
void UseUtf8CharacterLocale() {
  std::setlocale(LC_CTYPE, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  for (const char* name : {"C.UTF-8", "C.utf8", "en_US.UTF-8"}) {
    if (std::setlocale(LC_CTYPE, name)) return;
  }
}

}  // namespace

// libedit, fed by our own character reader: it decodes UTF-8 itself, whatever the locale,
// and gives up the line when a signal comes.
struct LineReader::Editor {
  EditLine* el = nullptr;
  HistoryW* history = nullptr;
  std::wstring prompt;
  int signal_fd = -1;
  bool signalled = false;

  static wchar_t* Prompt(EditLine* el) {
    Editor* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    return self->prompt.data();
  }

  // One byte of the input, waiting for a signal too: 1, 0 at the end, -1 for a signal.
  int Byte(unsigned char& byte) {
    for (;;) {
      pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {signal_fd, POLLIN, 0}};
      const int n = ::poll(fds, signal_fd >= 0 ? 2 : 1, -1);
      if (n < 0) {
        if (errno == EINTR) continue;
        return 0;
      }
      if (signal_fd >= 0 && (fds[1].revents & POLLIN)) {
        signalled = true;
        return -1;
      }
      const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
      if (got == 1) return 1;
      if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
      return 0;
    }
  }

  static int ReadCharacter(EditLine* el, wchar_t* out) {
    Editor* self = nullptr;
    el_get(el, EL_CLIENTDATA, &self);
    unsigned char lead = 0;
    const int got = self->Byte(lead);
    if (got <= 0) return got;
    std::size_t n = lead < 0x80             ? 1
                    : (lead & 0xE0) == 0xC0 ? 2
                    : (lead & 0xF0) == 0xE0 ? 3
                    : (lead & 0xF8) == 0xF0 ? 4
                                            : 0;
    char32_t c = n == 1 ? lead : n == 2 ? lead & 0x1F : n == 3 ? lead & 0x0F : lead & 0x07;
    for (std::size_t k = 1; k < n; ++k) {
      unsigned char next = 0;
      const int more = self->Byte(next);
      if (more <= 0) return more;
      if ((next & 0xC0) != 0x80) {
        n = 0;
        break;
      }
      c = (c << 6) | (next & 0x3F);
    }
    // A byte that starts no UTF-8 character shows as the replacement character.
    *out = n == 0 ? L'\uFFFD' : static_cast<wchar_t>(c);
    return 1;
  }

  explicit Editor(int fd) : signal_fd(fd) {
    UseUtf8CharacterLocale();
    el = el_init("d52807", stdin, stdout, stderr);
    el_wset(el, EL_CLIENTDATA, this);
    el_wset(el, EL_EDITOR, L"emacs");
    el_wset(el, EL_PROMPT, &Editor::Prompt);
    el_wset(el, EL_GETCFN, &Editor::ReadCharacter);
    history = history_winit();
    HistEventW event;
    history_w(history, &event, H_SETSIZE, 500);
    history_w(history, &event, H_SETUNIQUE, 1);
    el_wset(el, EL_HIST, history_w, history);
  }
  ~Editor() {
    el_end(el);
    history_wend(history);
  }
};

LineReader::LineReader(std::istream& in, std::ostream& out, bool interactive, SignalWatch* signals)
    : in_(in), out_(out), signals_(signals) {
  if (interactive) editor_ = std::make_unique<Editor>(signals ? signals->Fd() : -1);
}

LineReader::~LineReader() = default;

Line LineReader::FromSignals() {
  if (!signals_) return {};
  for (const int s : signals_->Take()) {
    if (s != SIGINT) return {Line::Kind::Signal, {}, s};
    return {Line::Kind::Interrupted, {}, s};
  }
  return {};
}

Line LineReader::Read(const std::string& prompt) {
  if (!editor_) return ReadPlainly(prompt);
  out_.flush();
  editor_->prompt = Widened(prompt);
  editor_->signalled = false;
  int count = 0;
  const wchar_t* line = el_wgets(editor_->el, &count);
  if (!line || count <= 0) {
    if (editor_->signalled) {
      Line l = FromSignals();
      if (l.kind != Line::Kind::End) {
        out_ << (l.kind == Line::Kind::Interrupted ? "^C\n" : "\n");
        return l;
      }
    }
    out_ << "\n";
    return {};
  }
  std::string text;
  for (const wchar_t* p = line; *p; ++p)
    AppendUtf8(text, static_cast<char32_t>(*p));
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
    text.pop_back();
  if (!text.empty()) {
    HistEventW event;
    history_w(editor_->history, &event, H_ENTER, Widened(text).c_str());
  }
  return {Line::Kind::Text, text, 0};
}

Line LineReader::ReadPlainly(const std::string& prompt) {
  out_ << prompt << std::flush;
  std::string text;
  const bool got = static_cast<bool>(std::getline(in_, text));
  // Without line editing a signal ends the course, whichever it is.
  if (Line l = FromSignals(); l.kind != Line::Kind::End) {
    out_ << "\n";
    return {Line::Kind::Signal, {}, l.signal};
  }
  if (!got) {
    out_ << "\n";
    return {};
  }
  if (!text.empty() && text.back() == '\r') text.pop_back();
  out_ << text << "\n";
  return {Line::Kind::Text, text, 0};
}

}  // namespace host::course
