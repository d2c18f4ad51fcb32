#include "host/session/learner_actions.h"

#include <filesystem>
#include <type_traits>

#include "engine/spreadsheet/learner.h"
#include "host/script/lexer.h"
#include "host/session/keys.h"
#include "host/session/session.h"
#include "platform/machine/machine.h"
#include "platform/runtime/automation_error.h"
#include "platform/runtime/failure.h"

namespace host::session {

namespace {

namespace hs = host::script;
namespace app = spreadsheet;

std::string ReplaceAll(std::string s, const std::string& what, const std::string& with) {
  for (auto pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + with.size())) {
    s.replace(pos, what.size(), with);
  }
  return s;
}

app::FontChange Font(const hs::FontOptions& f) {
  app::FontChange c;
  c.name = f.name;
  c.size = f.size;
  c.bold = f.bold;
  c.italic = f.italic;
  c.underline = f.underline;
  c.strikethrough = f.strikethrough;
  c.superscript = f.superscript;
  c.subscript = f.subscript;
  c.color_index = f.color;
  return c;
}

std::uint32_t Edges(const std::vector<std::int32_t>& indices) {
  std::uint32_t edges = 0;
  for (const auto i : indices) {
    switch (i) {
      case 5:
        edges |= app::kDiagonalDown;
        break;
      case 6:
        edges |= app::kDiagonalUp;
        break;
      case 7:
        edges |= app::kEdgeLeft;
        break;
      case 8:
        edges |= app::kEdgeTop;
        break;
      case 9:
        edges |= app::kEdgeBottom;
        break;
      case 10:
        edges |= app::kEdgeRight;
        break;
      case 11:
        edges |= app::kInsideVertical;
        break;
      case 12:
        edges |= app::kInsideHorizontal;
        break;
      default:
        break;
    }
  }
  return edges;
}

std::optional<app::SaveAnswer> Answer(std::optional<bool> save) {
  if (!save) return std::nullopt;
  return *save ? app::SaveAnswer::Save : app::SaveAnswer::Discard;
}

template <class E, class S>
E Same(S s) {
  return static_cast<E>(static_cast<int>(s));
}

// What a person does in the file manager. Explorer asks before it deletes a read-only file;
// the person says yes.
void PerformFileCommand(Session& session, const hs::FileCommand& c) {
  using A = hs::FileCommand::Action;
  auto& files = session.Machine().Files();
  const std::string path = MachinePath(session, c.path);
  switch (c.action) {
    case A::Copy: {
      std::string to = MachinePath(session, c.to);
      std::int32_t attributes = 0;
      automation::ResumeNext([&] { attributes = files.GetAttr(to); });
      if (attributes & platform::vbDirectory) {
        // Into a folder, the copy keeps the file's name.
        const std::string from = files.CanonicalPath(path);
        if (!to.ends_with('\\')) to += '\\';
        to += from.substr(from.find_last_of('\\') + 1);
      }
      files.CopyFile(path, to);
      break;
    }
    case A::Delete:
      files.SetAttr(path, files.GetAttr(path) & ~(platform::vbReadOnly | platform::vbDirectory));
      files.Kill(path);
      break;
    case A::Attrib: {
      std::int32_t attributes = files.GetAttr(path) & ~platform::vbDirectory;
      attributes = c.set ? attributes | c.attribute : attributes & ~c.attribute;
      files.SetAttr(path, attributes);
      break;
    }
  }
}

}  // namespace

std::string MachinePath(Session& session, const std::string& path) {
  std::string p = ReplaceAll(path, "%WORK%", session.WorkFolder());
  if (p.find("%TEMPLATES%") != std::string::npos) {
    p = ReplaceAll(p, "%TEMPLATES%", session.Learner().Inspect()->TemplatesPath());
  }
  // Without the application there is no current folder: the file manager opens on the
  // working folder.
  const bool absolute = (p.size() >= 2 && p[1] == ':') || p.starts_with("\\");
  std::string resolved = session.Application() ? session.Learner().ResolvePath(p)
                         : absolute            ? p
                                               : session.WorkFolder() + p;
  try {
    (void)session.Machine().Files().HostPath(resolved);
  } catch (const automation::AutomationError&) {
    throw ArgumentError(texts::Message("path_outside_drives").With("path", path));
  }
  return resolved;
}

std::optional<texts::Message> Perform(Session& session, const hs::Command& command) {
  std::optional<texts::Message> asked;
  std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, hs::SheetCommand>) {
          if (c.position) {
            session.Learner().ActivateSheet(*c.position);
          } else {
            session.Learner().ActivateSheet(c.sheet);
          }
        } else if constexpr (std::is_same_v<T, hs::SelectCommand>) {
          std::optional<std::string> cell;
          if (c.active_cell) cell = c.active_cell->ToString();
          session.Learner().Select(c.range.ToString(), cell);
        } else if constexpr (std::is_same_v<T, hs::TypeCommand>) {
          session.Learner().Type(c.cell.ToString(), c.text);
        } else if constexpr (std::is_same_v<T, hs::NumberFormatCommand>) {
          if (c.local) {
            session.Learner().FormatNumberLocal(c.range.ToString(), c.code);
          } else {
            session.Learner().FormatNumber(c.range.ToString(), c.code);
          }
        } else if constexpr (std::is_same_v<T, hs::FontCommand>) {
          session.Learner().FormatFont(c.range.ToString(), Font(c.font));
        } else if constexpr (std::is_same_v<T, hs::CharactersFontCommand>) {
          session.Learner().FormatCharacters(c.cell.ToString(), c.start, c.length, Font(c.font));
        } else if constexpr (std::is_same_v<T, hs::AlignCommand>) {
          session.Learner().FormatAlignment(c.range.ToString(),
                                            {c.horizontal, c.vertical, c.wrap, c.orientation});
        } else if constexpr (std::is_same_v<T, hs::BorderCommand>) {
          session.Learner().FormatBorders(c.range.ToString(), Edges(c.edges),
                                          {c.style, c.weight, c.color});
        } else if constexpr (std::is_same_v<T, hs::FillCommand>) {
          session.Learner().FormatFill(c.range.ToString(), {c.color, c.pattern, c.pattern_color});
        } else if constexpr (std::is_same_v<T, hs::ProtectionCommand>) {
          session.Learner().FormatProtection(c.range.ToString(), c.locked, c.hidden);
        } else if constexpr (std::is_same_v<T, hs::StyleCommand>) {
          session.Learner().ApplyStyle(c.range.ToString(), c.style);
        } else if constexpr (std::is_same_v<T, hs::RowHeightCommand>) {
          const std::string row = std::to_string(c.row);
          session.Learner().SetRowHeight(row + ":" + row, c.points);
        } else if constexpr (std::is_same_v<T, hs::ClearCommand>) {
          session.Learner().Clear(c.range.ToString(), Same<app::ClearKind>(c.what));
        } else if constexpr (std::is_same_v<T, hs::FillSeriesCommand>) {
          if (c.down) {
            session.Learner().FillDown(c.range.ToString());
          } else {
            session.Learner().FillRight(c.range.ToString());
          }
        } else if constexpr (std::is_same_v<T, hs::CopyCommand>) {
          session.Learner().Copy(c.from.ToString(), c.to.ToString());
        } else if constexpr (std::is_same_v<T, hs::NoteCommand>) {
          if (c.text) {
            session.Learner().WriteNote(c.cell.ToString(), *c.text);
          } else {
            session.Learner().DeleteNote(c.cell.ToString());
          }
        } else if constexpr (std::is_same_v<T, hs::NameCommand>) {
          if (c.refers_to) {
            session.Learner().DefineName(c.name, *c.refers_to);
          } else {
            session.Learner().DeleteName(c.name);
          }
        } else if constexpr (std::is_same_v<T, hs::CheckboxCommand>) {
          session.Learner().ClickCheckBox(c.name, c.state);
        } else if constexpr (std::is_same_v<T, hs::ShapeCommand>) {
          if (c.add) {
            std::optional<std::string> name;
            if (!c.name.empty()) name = c.name;
            session.Learner().AddShape(Same<app::ShapeKind>(*c.add), name);
          } else {
            session.Learner().DeleteShape(c.name);
          }
        } else if constexpr (std::is_same_v<T, hs::SheetsCommand>) {
          using A = hs::SheetsCommand::Action;
          auto& learner = session.Learner();
          switch (c.action) {
            case A::Add:
              learner.AddSheet(c.name.empty() ? std::nullopt : std::optional(c.name));
              break;
            case A::Delete:
              learner.DeleteSheet(c.name);
              break;
            case A::Rename:
              learner.RenameSheet(c.name, c.new_name);
              break;
            case A::Move:
              learner.MoveSheet(c.name, c.position);
              break;
          }
        } else if constexpr (std::is_same_v<T, hs::ProtectCommand>) {
          if (c.protect) {
            session.Learner().Protect(c.password);
          } else {
            session.Learner().Unprotect(c.password);
          }
        } else if constexpr (std::is_same_v<T, hs::NewCommand>) {
          std::optional<std::string> path;
          if (c.template_path) path = MachinePath(session, *c.template_path);
          session.Learner().NewWorkbook(path);
        } else if constexpr (std::is_same_v<T, hs::OpenCommand>) {
          session.Learner().Open(MachinePath(session, c.path));
        } else if constexpr (std::is_same_v<T, hs::SaveCommand>) {
          session.Learner().Save();
        } else if constexpr (std::is_same_v<T, hs::SaveAsCommand>) {
          session.Learner().SaveAs(MachinePath(session, c.path));
        } else if constexpr (std::is_same_v<T, hs::CloseCommand>) {
          if (!session.Learner().Close(c.workbook, Answer(c.save))) {
            const std::string name =
                c.workbook ? *c.workbook : session.Learner().Inspect()->ActiveWorkbook()->Name();
            asked = texts::Message("close_asks_to_save")
                        .With("name", name)
                        .With("workbook", script::Typed(name));
          }
        } else if constexpr (std::is_same_v<T, hs::ActivateCommand>) {
          session.Learner().ActivateWorkbook(c.workbook);
        } else if constexpr (std::is_same_v<T, hs::PrintCommand>) {
          session.Learner().Print();
        } else if constexpr (std::is_same_v<T, hs::MkdirCommand>) {
          session.Learner().MakeFolder(MachinePath(session, c.path));
        } else if constexpr (std::is_same_v<T, hs::FileCommand>) {
          PerformFileCommand(session, c);
        } else if constexpr (std::is_same_v<T, hs::ToolbarCommand>) {
          session.Learner().Toolbar(c.name, Same<app::ToolbarAction>(c.action));
        } else if constexpr (std::is_same_v<T, hs::TaskPaneCommand>) {
          session.Learner().TaskPane(c.show);
        } else if constexpr (std::is_same_v<T, hs::DialogCommand>) {
          session.Learner().OpenDialog(c.title);
        } else if constexpr (std::is_same_v<T, hs::BalloonCommand>) {
          session.Learner().ShowBalloon();
        } else if constexpr (std::is_same_v<T, hs::EditCommand>) {
          if (c.begin) {
            session.Learner().BeginEdit();
          } else {
            session.Learner().EndEdit();
          }
        } else if constexpr (std::is_same_v<T, hs::KeyCommand>) {
          PressKey(session, c.keys);
        } else if constexpr (std::is_same_v<T, hs::WindowCommand>) {
          session.Learner().Window(Same<app::WindowAction>(c.action));
        } else if constexpr (std::is_same_v<T, hs::AppQuitCommand>) {
          session.Learner().Quit();
        }
      },
      command);
  return asked;
}

}  // namespace host::session
