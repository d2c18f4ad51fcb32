#include "host/output/lines.h"

#include <cmath>
#include <cstdio>

#include "platform/runtime/convert.h"

namespace host::output {

namespace {

// The length of the well-formed UTF-8 sequence at `s[i]`, 0 when there is none.
std::size_t Utf8Length(std::string_view s, std::size_t i) {
  const auto lead = static_cast<unsigned char>(s[i]);
  const std::size_t n = lead < 0x80             ? 1
                        : (lead & 0xE0) == 0xC0 ? 2
                        : (lead & 0xF0) == 0xE0 ? 3
                        : (lead & 0xF8) == 0xF0 ? 4
                                                : 0;
  if (n == 0 || (n == 2 && lead < 0xC2) || i + n > s.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 0;
  }
  return n;
}

const char* Bool(bool b) {
  return b ? "True" : "False";
}

std::string TwoDigits(int n) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d", n);
  return buf;
}

std::string RenderDate(double serial) {
  const auto d = automation::CivilFromSerial(serial);
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d-", d.year);
  std::string s = "#" + std::string(buf) + TwoDigits(d.month) + "-" + TwoDigits(d.day);
  if (serial != std::floor(serial)) {
    const auto t = automation::TimeFromSerial(serial);
    s += " " + TwoDigits(t.hour) + ":" + TwoDigits(t.minute) + ":" + TwoDigits(t.second);
  }
  return s + "#";
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string out = "\"";
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    const std::size_t n = Utf8Length(text, i);
    if (n == 0) {
      out += "\\ufffd";
      ++i;
      continue;
    }
    if (n > 1) {
      out.append(text.substr(i, n));
      i += n;
      continue;
    }
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(c));
          out += buf;
        } else {
          out += c;
        }
    }
    ++i;
  }
  return out + "\"";
}

std::string OutcomeLine(std::int32_t step, const Outcome& o) {
  std::string list = "[";
  for (std::size_t i = 0; i < o.complements.size(); ++i) {
    if (i) list += ", ";
    list += JsonString(o.complements[i]);
  }
  list += "]";
  return "outcome step=" + std::to_string(step) + " general=" + Bool(o.general) +
         " cause=" + JsonString(o.cause) + " bravo=" + Bool(o.bravo) + " complement=" + list;
}

std::string FailureLine(std::int32_t step, std::string_view op,
                        const automation::AutomationError& e) {
  return "failure step=" + std::to_string(step) + " op=" + std::string(op) +
         " number=" + std::to_string(e.Number()) + " source=" + JsonString(e.Source()) +
         " description=" + JsonString(e.Description());
}

std::string ValueLine(std::string_view target, std::string_view property,
                      std::string_view rendered) {
  return "value " + std::string(target) + " " + std::string(property) + " = " +
         std::string(rendered);
}

std::string RenderValue(const automation::Variant& v, const automation::RegionalSettings& rs) {
  using automation::VarType;
  switch (v.Type()) {
    case VarType::Empty:
      return "Empty";
    case VarType::Null:
      return "Null";
    case VarType::Boolean:
      return Bool(v.AsBoolean());
    case VarType::Integer:
      return std::to_string(v.AsInteger());
    case VarType::Long:
      return std::to_string(v.AsLong());
    case VarType::Single:
      return automation::FormatSingle(v.AsSingle(), rs);
    case VarType::Double:
      return automation::FormatDouble(v.AsDouble(), rs);
    case VarType::String:
      return JsonString(v.AsString());
    case VarType::Error:
      return "Error " + std::to_string(static_cast<int>(v.AsError()));
    case VarType::Date:
      return RenderDate(v.AsDate().serial);
    case VarType::Object:
      return v.AsObject() ? "Object" : "Nothing";
    case VarType::Array: {
      const auto& a = v.AsArray();
      std::string s = "[";
      for (std::int32_t r = 1; r <= a.Rows(); ++r) {
        s += r > 1 ? ", [" : "[";
        for (std::int32_t c = 1; c <= a.Columns(); ++c) {
          if (c > 1) s += ", ";
          s += RenderValue(a.At(r, c), rs);
        }
        s += "]";
      }
      return s + "]";
    }
  }
  return "?";
}

}  // namespace host::output
