#include "tableur/formula/evaluator.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "platform/runtime/convert.h"
#include "platform/runtime/text.h"
#include "tableur/formula/functions.h"
#include "tableur/formula/language.h"
#include "tableur/formula/serial_date.h"

namespace tableur::formula {

Value MacroFrame::TakeArgument(std::string_view name) {
  Value v = next_ < arguments_.size() ? arguments_[next_] : Value();
  ++next_;
  const std::string upper = automation::text::UCase(name);
  for (auto& [n, value] : locals_) {
    if (n == upper) {
      value = v;
      return v;
    }
  }
  locals_.emplace_back(upper, v);
  return v;
}

const Value* MacroFrame::Local(std::string_view name) const {
  const std::string upper = automation::text::UCase(name);
  for (const auto& [n, value] : locals_) {
    if (n == upper) return &value;
  }
  return nullptr;
}

void MacroFrame::Return(Value result) {
  result_ = std::move(result);
  returned_ = true;
}

namespace {

// An error value met where a value was needed: it ends the evaluation of the enclosing
// expression, unless a function that looks at errors (ISERROR, COUNT) catches it.
struct ErrorResult {
  CellError error;
};
[[noreturn]] void Throw(CellError e) {
  throw ErrorResult{e};
}

// What an expression gives: a value, a reference (kept as such for functions that read
// ranges), or an argument left out.
struct Operand {
  enum class Kind : std::uint8_t { Value, Ref, Missing } kind = Kind::Value;
  Value value;
  SheetArea ref;

  static Operand Of(Value v) {
    Operand o;
    o.value = std::move(v);
    return o;
  }
};

double Checked(double d) {
  if (!std::isfinite(d)) Throw(CellError::Num);
  return d;
}

// A text no cell could hold is #VALUE!.
std::string CellText(std::string s) {
  if (!FitsInACell(s)) Throw(CellError::Value);
  return s;
}

// Rounds as the application does: half away from zero, after cutting the binary noise below
// 15 significant digits (2.675 rounds to 2.68).
enum class Rounding { Nearest, Up, Down };
double RoundTo(double x, double digits_value, Rounding mode) {
  // Compared before the conversion: any number may come as the digits (1E+10).
  if (digits_value >= 16) return x;
  if (digits_value <= -16) return 0;
  const int digits = static_cast<int>(std::trunc(digits_value));
  const double scale = std::pow(10.0, digits);
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.15g", x * scale);
  const double y = std::strtod(buf, nullptr);
  double r = 0;
  switch (mode) {
    case Rounding::Nearest:
      r = std::round(y);
      break;
    case Rounding::Up:
      r = y < 0 ? -std::ceil(-y) : std::ceil(y);
      break;
    case Rounding::Down:
      r = std::trunc(y);
      break;
  }
  return Checked(r / scale);
}

class Evaluator {
 public:
  Evaluator(const Formula& f, const EvaluationContext& ctx, EvaluationContext* mutable_ctx,
            const Site& site, MacroFrame* macro)
      : f_(f),
        nodes_(f.Nodes()),
        ctx_(ctx),
        mutable_ctx_(mutable_ctx),
        site_(site),
        macro_(macro) {}

  Value Run() {
    if (nodes_.empty()) return {};
    try {
      Value v = Scalar(Eval(static_cast<std::uint32_t>(nodes_.size() - 1)));
      if (v.IsNumber() && !std::isfinite(v.Number())) return CellError::Num;
      // A formula shows 0 for an empty cell it reads ("=A3").
      if (v.IsEmpty()) return 0.0;
      return v;
    } catch (const ErrorResult& e) {
      return e.error;
    }
  }

 private:
  using Children = std::array<std::uint32_t, kMaxArguments>;

  // The operands of node i, first to last.
  std::uint32_t ChildrenOf(std::uint32_t i, Children& out) const {
    const std::uint32_t count = nodes_[i].Operands();
    std::uint32_t at = i;
    for (std::uint32_t k = count; k > 0; --k) {
      const std::uint32_t child = at - 1;
      out[k - 1] = child;
      at = nodes_[child].start;
    }
    return count;
  }

  // The depth of this recursion follows the formula's nesting, which the parser bounds.
  Operand Eval(std::uint32_t i) {
    const Node& n = nodes_[i];
    switch (n.kind) {
      case NodeKind::Number:
        return Operand::Of(n.number);
      case NodeKind::Text:
        return Operand::Of(f_.String(n.text));
      case NodeKind::Boolean:
        return Operand::Of(n.number != 0);
      case NodeKind::Error:
        return Operand::Of(static_cast<CellError>(n.number));
      case NodeKind::Missing: {
        Operand o;
        o.kind = Operand::Kind::Missing;
        return o;
      }
      case NodeKind::RefError:
        return Operand::Of(CellError::Ref);
      case NodeKind::Reference:
        return ReferenceOperand(n);
      case NodeKind::Name:
        return NameOperand(f_.String(n.text));
      case NodeKind::Paren: {
        Children c;
        ChildrenOf(i, c);
        return Eval(c[0]);
      }
      case NodeKind::Unary: {
        Children c;
        ChildrenOf(i, c);
        Value v = Scalar(Eval(c[0]));
        if (n.op == Operator::Plus) return Operand::Of(std::move(v));
        return Operand::Of(-Number(v));
      }
      case NodeKind::Percent: {
        Children c;
        ChildrenOf(i, c);
        return Operand::Of(Number(Scalar(Eval(c[0]))) / 100);
      }
      case NodeKind::Binary: {
        Children c;
        ChildrenOf(i, c);
        if (n.op == Operator::Intersect) return Intersect(Eval(c[0]), Eval(c[1]));
        Value a = Scalar(Eval(c[0]));
        Value b = Scalar(Eval(c[1]));
        return Operand::Of(Binary(n.op, a, b));
      }
      case NodeKind::Function:
        return Function(i);
    }
    return {};
  }

  Operand ReferenceOperand(const Node& n) const {
    SheetId sheet = site_.sheet;
    if (n.text != kNoIndex) {
      auto other = ctx_.FindSheet(f_.String(n.text));
      if (!other) return Operand::Of(CellError::Ref);
      sheet = *other;
    }
    Operand o;
    o.kind = Operand::Kind::Ref;
    o.ref = SheetArea{sheet, n.area};
    return o;
  }

  Operand NameOperand(const std::string& name) const {
    if (macro_) {
      if (const Value* local = macro_->Local(name)) return Operand::Of(*local);
    }
    auto def = ctx_.FindName(name, site_.sheet);
    if (!def) return Operand::Of(CellError::Name);
    if (!def->reference) return Operand::Of(def->constant);
    Operand o;
    o.kind = Operand::Kind::Ref;
    o.ref = *def->reference;
    return o;
  }

  static Operand Intersect(const Operand& a, const Operand& b) {
    if (a.kind != Operand::Kind::Ref || b.kind != Operand::Kind::Ref) {
      if (a.kind == Operand::Kind::Value && a.value.IsError()) return a;
      if (b.kind == Operand::Kind::Value && b.value.IsError()) return b;
      return Operand::Of(CellError::Value);
    }
    if (a.ref.sheet != b.ref.sheet) return Operand::Of(CellError::Value);
    const Area& x = a.ref.area;
    const Area& y = b.ref.area;
    CellRef first{std::max(x.first.row, y.first.row), std::max(x.first.column, y.first.column)};
    CellRef last{std::min(x.last.row, y.last.row), std::min(x.last.column, y.last.column)};
    if (first.row > last.row || first.column > last.column) return Operand::Of(CellError::Null);
    Operand o = a;
    o.ref.area = Area::Cells(first, last);
    return o;
  }

  // A value where one value is needed; a range meets the formula's row or column.
  Value Scalar(const Operand& o) const {
    switch (o.kind) {
      case Operand::Kind::Missing:
        return {};
      case Operand::Kind::Value:
        return o.value;
      case Operand::Kind::Ref:
        break;
    }
    const Area& a = o.ref.area;
    if (a.IsSingleCell()) return ctx_.CellValue(o.ref.sheet, a.first.row, a.first.column);
    if (a.ColumnCount() == 1 && site_.cell.row >= a.first.row && site_.cell.row <= a.last.row) {
      return ctx_.CellValue(o.ref.sheet, site_.cell.row, a.first.column);
    }
    if (a.RowCount() == 1 && site_.cell.column >= a.first.column &&
        site_.cell.column <= a.last.column) {
      return ctx_.CellValue(o.ref.sheet, a.first.row, site_.cell.column);
    }
    Throw(CellError::Value);
  }

  std::optional<double> TextNumber(const std::string& s) const {
    const auto& rs = ctx_.Settings();
    if (auto d = automation::ParseNumber(s, rs)) return d;
    if (auto d = automation::ParseDate(s, rs)) return d;
    return std::nullopt;
  }

  double Number(const Value& v) const {
    if (v.IsNumber()) return v.Number();
    if (v.IsEmpty()) return 0;
    if (v.IsBoolean()) return v.Boolean() ? 1 : 0;
    if (v.IsError()) Throw(v.Error());
    if (auto d = TextNumber(v.Text())) return *d;
    Throw(CellError::Value);
  }

  std::string Text(const Value& v) const {
    if (v.IsText()) return v.Text();
    if (v.IsEmpty()) return {};
    if (v.IsBoolean()) return std::string(BooleanText(v.Boolean(), ctx_.Language()));
    if (v.IsError()) Throw(v.Error());
    return automation::FormatDouble(v.Number(), ctx_.Settings());
  }

  bool Boolean(const Value& v) const {
    if (v.IsBoolean()) return v.Boolean();
    if (v.IsNumber()) return v.Number() != 0;
    if (v.IsEmpty()) return false;
    if (v.IsError()) Throw(v.Error());
    if (auto b = ParseBoolean(v.Text(), ctx_.Language())) return *b;
    if (auto b = ParseBoolean(v.Text(), kEnglish)) return *b;
    Throw(CellError::Value);
  }

  // Numbers before texts before Booleans; texts without regard to case; an empty cell is
  // the other side's zero.
  static int Compare(Value a, Value b) {
    const auto zero_like = [](const Value& other) -> Value {
      if (other.IsText()) return std::string();
      if (other.IsBoolean()) return false;
      return 0.0;
    };
    if (a.IsEmpty() && b.IsEmpty()) return 0;
    if (a.IsEmpty()) a = zero_like(b);
    if (b.IsEmpty()) b = zero_like(a);
    const auto rank = [](const Value& v) { return v.IsNumber() ? 0 : v.IsText() ? 1 : 2; };
    if (rank(a) != rank(b)) return rank(a) < rank(b) ? -1 : 1;
    if (a.IsNumber()) return a.Number() < b.Number() ? -1 : a.Number() > b.Number() ? 1 : 0;
    if (a.IsBoolean()) return static_cast<int>(a.Boolean()) - static_cast<int>(b.Boolean());
    const std::string x = automation::text::LCase(a.Text());
    const std::string y = automation::text::LCase(b.Text());
    return x < y ? -1 : x > y ? 1 : 0;
  }

  Value Binary(Operator op, const Value& a, const Value& b) const {
    switch (op) {
      case Operator::Concat: {
        std::string x = Text(a);
        return CellText(x + Text(b));
      }
      case Operator::Equal:
      case Operator::NotEqual:
      case Operator::Less:
      case Operator::Greater:
      case Operator::LessEqual:
      case Operator::GreaterEqual: {
        if (a.IsError()) Throw(a.Error());
        if (b.IsError()) Throw(b.Error());
        const int c = Compare(a, b);
        switch (op) {
          case Operator::Equal:
            return c == 0;
          case Operator::NotEqual:
            return c != 0;
          case Operator::Less:
            return c < 0;
          case Operator::Greater:
            return c > 0;
          case Operator::LessEqual:
            return c <= 0;
          default:
            return c >= 0;
        }
      }
      default:
        break;
    }
    const double x = Number(a);
    const double y = Number(b);
    switch (op) {
      case Operator::Plus:
        return Checked(x + y);
      case Operator::Minus:
        return Checked(x - y);
      case Operator::Multiply:
        return Checked(x * y);
      case Operator::Divide:
        if (y == 0) Throw(CellError::Div0);
        return Checked(x / y);
      case Operator::Power:
        if (x == 0 && y == 0) Throw(CellError::Num);
        if (x == 0 && y < 0) Throw(CellError::Div0);
        return Checked(std::pow(x, y));
      default:
        return {};
    }
  }

  // Calls `number` for each number of the arguments as SUM reads them: numbers of ranges
  // (texts, Booleans and empty cells there are skipped), and typed values converted (a text
  // that is no number is #VALUE!). An error value anywhere is the result.
  template <class OnNumber>
  void ForEachNumber(const Children& c, std::uint32_t argc, OnNumber number) {
    for (std::uint32_t k = 0; k < argc; ++k) {
      Operand o = Eval(c[k]);
      if (o.kind == Operand::Kind::Missing) {
        number(0.0);
      } else if (o.kind == Operand::Kind::Value) {
        number(Number(o.value));
      } else {
        std::optional<CellError> error;
        ctx_.ForEachValue(o.ref.sheet, o.ref.area, [&](std::int32_t, std::int32_t, const Value& v) {
          if (error) return;
          if (v.IsError()) {
            error = v.Error();
          } else if (v.IsNumber()) {
            number(v.Number());
          }
        });
        if (error) Throw(*error);
      }
    }
  }

  // AND and OR: Booleans and numbers; the texts of ranges are skipped; no value is #VALUE!.
  template <class OnBoolean>
  void ForEachBoolean(const Children& c, std::uint32_t argc, OnBoolean boolean) {
    bool any = false;
    for (std::uint32_t k = 0; k < argc; ++k) {
      Operand o = Eval(c[k]);
      if (o.kind == Operand::Kind::Missing) continue;
      if (o.kind == Operand::Kind::Value) {
        boolean(Boolean(o.value));
        any = true;
        continue;
      }
      std::optional<CellError> error;
      ctx_.ForEachValue(o.ref.sheet, o.ref.area, [&](std::int32_t, std::int32_t, const Value& v) {
        if (error) return;
        if (v.IsError()) {
          error = v.Error();
        } else if (v.IsBoolean() || v.IsNumber()) {
          boolean(v.IsBoolean() ? v.Boolean() : v.Number() != 0);
          any = true;
        }
      });
      if (error) Throw(*error);
    }
    if (!any) Throw(CellError::Value);
  }

  std::uint32_t Count(const Children& c, std::uint32_t argc, bool all) {
    std::uint32_t count = 0;
    for (std::uint32_t k = 0; k < argc; ++k) {
      std::optional<Operand> o;
      try {
        o = Eval(c[k]);
      } catch (const ErrorResult&) {
        if (all) ++count;
        continue;
      }
      if (o->kind == Operand::Kind::Ref) {
        ctx_.ForEachValue(o->ref.sheet, o->ref.area,
                          [&](std::int32_t, std::int32_t, const Value& v) {
                            if (all || v.IsNumber()) ++count;
                          });
      } else if (all || o->kind == Operand::Kind::Missing) {
        ++count;
      } else if (o->value.IsNumber() || o->value.IsBoolean() ||
                 (o->value.IsText() && TextNumber(o->value.Text()))) {
        ++count;
      }
    }
    return count;
  }

  Value ArgumentValue(const Children& c, std::uint32_t k) { return Scalar(Eval(c[k])); }
  double ArgumentNumber(const Children& c, std::uint32_t k) { return Number(ArgumentValue(c, k)); }

  Operand Function(std::uint32_t i) {
    const Node& n = nodes_[i];
    Children c;
    const std::uint32_t argc = ChildrenOf(i, c);
    const auto value = [](Value v) { return Operand::Of(std::move(v)); };
    switch (n.function) {
      case FunctionId::Unknown:
        return value(CellError::Name);
      case FunctionId::Sum: {
        double sum = 0;
        ForEachNumber(c, argc, [&](double d) { sum += d; });
        return value(Checked(sum));
      }
      case FunctionId::Product: {
        double product = 1;
        bool any = false;
        ForEachNumber(c, argc, [&](double d) {
          product *= d;
          any = true;
        });
        return value(any ? Checked(product) : 0.0);
      }
      case FunctionId::Average: {
        double sum = 0;
        double count = 0;
        ForEachNumber(c, argc, [&](double d) {
          sum += d;
          ++count;
        });
        if (count == 0) return value(CellError::Div0);
        return value(Checked(sum / count));
      }
      case FunctionId::Min:
      case FunctionId::Max: {
        std::optional<double> best;
        const bool max = n.function == FunctionId::Max;
        ForEachNumber(c, argc, [&](double d) {
          if (!best || (max ? d > *best : d < *best)) best = d;
        });
        return value(best.value_or(0.0));
      }
      case FunctionId::Count:
        return value(static_cast<double>(Count(c, argc, false)));
      case FunctionId::CountA:
        return value(static_cast<double>(Count(c, argc, true)));
      case FunctionId::If: {
        const bool condition = Boolean(ArgumentValue(c, 0));
        if (condition) return Branch(c[1]);
        if (argc < 3) return value(false);
        return Branch(c[2]);
      }
      case FunctionId::Round:
      case FunctionId::RoundUp:
      case FunctionId::RoundDown: {
        const double x = ArgumentNumber(c, 0);
        const double digits = ArgumentNumber(c, 1);
        const Rounding mode = n.function == FunctionId::Round     ? Rounding::Nearest
                              : n.function == FunctionId::RoundUp ? Rounding::Up
                                                                  : Rounding::Down;
        return value(RoundTo(x, digits, mode));
      }
      case FunctionId::Int:
        return value(std::floor(ArgumentNumber(c, 0)));
      case FunctionId::Mod: {
        const double x = ArgumentNumber(c, 0);
        const double y = ArgumentNumber(c, 1);
        if (y == 0) return value(CellError::Div0);
        return value(Checked(x - y * std::floor(x / y)));
      }
      case FunctionId::Sqrt: {
        const double x = ArgumentNumber(c, 0);
        if (x < 0) return value(CellError::Num);
        return value(std::sqrt(x));
      }
      case FunctionId::Abs:
        return value(std::fabs(ArgumentNumber(c, 0)));
      case FunctionId::And: {
        bool all = true;
        ForEachBoolean(c, argc, [&](bool b) { all = all && b; });
        return value(all);
      }
      case FunctionId::Or: {
        bool any = false;
        ForEachBoolean(c, argc, [&](bool b) { any = any || b; });
        return value(any);
      }
      case FunctionId::Not:
        return value(!Boolean(ArgumentValue(c, 0)));
      case FunctionId::True:
        return value(true);
      case FunctionId::False:
        return value(false);
      case FunctionId::Today:
        return value(std::floor(ctx_.Now()));
      case FunctionId::Now:
        return value(ctx_.Now());
      case FunctionId::Date: {
        double year = std::trunc(ArgumentNumber(c, 0));
        const double month = std::trunc(ArgumentNumber(c, 1));
        const double day = std::trunc(ArgumentNumber(c, 2));
        if (year < 1900) year += 1900;
        if (year < 1900 || year > 9999 || std::fabs(month) > 1e6 || std::fabs(day) > 1e7) {
          return value(CellError::Num);
        }
        auto serial =
            SerialFromDate(static_cast<int>(year), static_cast<int>(month), static_cast<int>(day));
        if (!serial) return value(CellError::Num);
        return value(*serial);
      }
      case FunctionId::Year:
      case FunctionId::Month:
      case FunctionId::Day: {
        const double serial = ArgumentNumber(c, 0);
        if (serial < 0 || serial >= kMaxSerial + 1) return value(CellError::Num);
        const SerialDate d = DateFromSerial(serial);
        const int part = n.function == FunctionId::Year    ? d.year
                         : n.function == FunctionId::Month ? d.month
                                                           : d.day;
        return value(static_cast<double>(part));
      }
      case FunctionId::Concatenate: {
        std::string out;
        for (std::uint32_t k = 0; k < argc; ++k)
          out += Text(ArgumentValue(c, k));
        return value(CellText(std::move(out)));
      }
      case FunctionId::Len:
        return value(static_cast<double>(automation::text::Len(Text(ArgumentValue(c, 0)))));
      case FunctionId::IsBlank: {
        try {
          const Operand o = Eval(c[0]);
          return value(o.kind == Operand::Kind::Ref && Scalar(o).IsEmpty());
        } catch (const ErrorResult&) {
          return value(false);
        }
      }
      case FunctionId::IsError: {
        try {
          return value(ArgumentValue(c, 0).IsError());
        } catch (const ErrorResult&) {
          return value(true);
        }
      }
      case FunctionId::NA:
        return value(CellError::NA);
      case FunctionId::Pi:
        return value(3.14159265358979);
      case FunctionId::Argument: {
        if (!macro_) return value(CellError::Name);
        return value(macro_->TakeArgument(Text(ArgumentValue(c, 0))));
      }
      case FunctionId::Return: {
        if (!macro_) return value(CellError::Name);
        Value result = argc == 0 ? Value() : ArgumentValue(c, 0);
        macro_->Return(result);
        return value(std::move(result));
      }
      case FunctionId::Directory: {
        if (!macro_ || !mutable_ctx_) return value(CellError::Name);
        if (argc > 0 && nodes_[c[0]].kind != NodeKind::Missing) {
          if (!mutable_ctx_->SetCurrentFolder(Text(ArgumentValue(c, 0)))) {
            return value(CellError::Value);
          }
        }
        return value(ctx_.CurrentFolder());
      }
    }
    return value(CellError::Name);
  }

  Operand Branch(std::uint32_t node) {
    Operand o = Eval(node);
    if (o.kind == Operand::Kind::Missing) return Operand::Of(0.0);
    return o;
  }

  const Formula& f_;
  const std::vector<Node>& nodes_;
  const EvaluationContext& ctx_;
  EvaluationContext* mutable_ctx_;
  Site site_;
  MacroFrame* macro_;
};

}  // namespace

Value Evaluate(const Formula& formula, const EvaluationContext& workbook, const Site& site) {
  return Evaluator(formula, workbook, nullptr, site, nullptr).Run();
}

Value Evaluate(const Formula& formula, EvaluationContext& workbook, const Site& site,
               MacroFrame* macro) {
  return Evaluator(formula, workbook, &workbook, site, macro).Run();
}

}  // namespace tableur::formula
