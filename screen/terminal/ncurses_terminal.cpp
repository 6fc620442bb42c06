#include "screen/terminal/ncurses_terminal.h"

#include <curses.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <deque>
#include <optional>
#include <stdexcept>
#include <variant>
#include <vector>

#include "process/argument_quoting.h"
#include "sanitizer/leak_check_pause.h"
#include "screen/terminal/attribute_reset.h"
#include "screen/terminal/attribute_style.h"
#include "screen/terminal/escape_delay.h"
#include "screen/terminal/glyphs.h"
#include "screen/terminal/key_decoder.h"
#include "screen/terminal/key_translation.h"
#include "screen/terminal/mouse_events.h"
#include "screen/terminal/screen_placement.h"
#include "screen/terminal/size_notice.h"
#include "screen/terminal/terminal_restore.h"
#include "screen/terminal/terminfo_lookup.h"

namespace luntar::screen {
namespace {

using backend::CellStyle;
using backend::Glyph;
using backend::Palette;

constexpr int InputLostAfterFailures = 16;
constexpr int CursorInvisible = 0, CursorNormal = 1, CursorVeryVisible = 2;

bool EnvironmentSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

chtype AcsCharacter(LineDrawing shape) {
  switch (shape) {
    case LineDrawing::ULCorner: return ACS_ULCORNER;
    case LineDrawing::LLCorner: return ACS_LLCORNER;
    case LineDrawing::URCorner: return ACS_URCORNER;
    case LineDrawing::LRCorner: return ACS_LRCORNER;
    case LineDrawing::HLine: return ACS_HLINE;
    case LineDrawing::VLine: return ACS_VLINE;
    case LineDrawing::LTee: return ACS_LTEE;
    case LineDrawing::RTee: return ACS_RTEE;
    case LineDrawing::TTee: return ACS_TTEE;
    case LineDrawing::BTee: return ACS_BTEE;
    case LineDrawing::Plus: return ACS_PLUS;
    case LineDrawing::Block: return ACS_BLOCK;
    case LineDrawing::Shade: return ACS_CKBOARD;
    case LineDrawing::Diamond: return ACS_DIAMOND;
    case LineDrawing::Degree: return ACS_DEGREE;
    case LineDrawing::PlusMinus: return ACS_PLMINUS;
    case LineDrawing::Bullet: return ACS_BULLET;
    case LineDrawing::LessEqual: return ACS_LEQUAL;
    case LineDrawing::GreaterEqual: return ACS_GEQUAL;
    case LineDrawing::Pi: return ACS_PI;
    case LineDrawing::Sterling: return ACS_STERLING;
    case LineDrawing::LeftArrow: return ACS_LARROW;
    case LineDrawing::RightArrow: return ACS_RARROW;
    case LineDrawing::UpArrow: return ACS_UARROW;
    case LineDrawing::DownArrow: return ACS_DARROW;
    case LineDrawing::None: break;
  }
  return ' ';
}

class NcursesTerminal;
NcursesTerminal* openTerminal = nullptr;  // for the exit-time safety net

class NcursesTerminal final : public InteractiveTerminal {
 public:
  NcursesTerminal(SCREEN* screen, bool utf8, Palette palette, bool mouse)
      : screen_(screen),
        utf8_(utf8),
        palette_(palette),
        mouse_(mouse),
        decoder_(backend::KeyDecoder::ForLocale()) {
    decoder_.SetOneByteKeys(backend::OneByteKeys());
    for (int code = 0; code < 256; ++code) {
      glyphs_[static_cast<std::size_t>(code)] =
          backend::ChooseGlyph(static_cast<std::uint8_t>(code), utf8);
    }
    tooSmall_ = !backend::FitsScreen(COLS, LINES);
    placement_ = backend::CentredPlacement(COLS, LINES);
    if (tooSmall_) ShowSizeNotice();
    openTerminal = this;
  }
  NcursesTerminal(const NcursesTerminal&) = delete;
  NcursesTerminal& operator=(const NcursesTerminal&) = delete;
  ~NcursesTerminal() override { Close(); }

  void Close() override {
    if (screen_ == nullptr) return;
    endwin();
    backend::RemoveRestoreHandlers();
    delscreen(screen_);
    screen_ = nullptr;
    openTerminal = nullptr;
  }

  void Present(const CellBuffer& cells, const CursorState& cursor) override {
    if (screen_ == nullptr) return;
    wanted_ = cells;
    wantedCursor_ = cursor;
    havePicture_ = true;
    TakeWaitingInput();  // a resize since the last frame is dealt with first
    if (!tooSmall_) Draw();
  }

  KeyPress ReadKey() override {
    if (screen_ == nullptr) throw std::logic_error("ReadKey on a closed terminal");
    while (pending_.empty()) {
      const backend::SequenceWait wait = decoder_.Waiting();
      if (wait != backend::SequenceWait::None) {
        ReadRestOfSequence(wait);
        continue;
      }
      errno = 0;
      const int input = wgetch(stdscr);
      // Reads that fail without a signal mean the terminal has gone (end of
      // file or an error): nobody can see or answer the program any more.
      if (input == ERR && errno != EINTR && ++failedReads_ >= InputLostAfterFailures) {
        Close();
        throw TerminalLost();
      }
      if (input != ERR) failedReads_ = 0;
      Accept(input);
    }
    const KeyPress key = pending_.front();
    pending_.pop_front();
    return key;
  }

  void Sleep(int milliseconds) override {
    if (screen_ != nullptr && milliseconds > 0) napms(milliseconds);
  }

  void Beep() override {
    if (screen_ != nullptr) beep();
  }

  ColourMode Colours() const override {
    return palette_ == Palette::Monochrome ? ColourMode::Monochrome : ColourMode::Colour;
  }

  bool MouseReports() const override { return mouse_; }

 private:
  // Keys typed so far are kept in order; only a resize acts at once.
  void TakeWaitingInput() {
    nodelay(stdscr, TRUE);
    for (;;) {
      const int input = wgetch(stdscr);
      if (input == ERR) break;
      Accept(input);
    }
    nodelay(stdscr, FALSE);
    // An Esc with nothing after it is a key now: a byte typed before the
    // next frame must not be taken as the rest of a sequence.
    if (decoder_.Waiting() == backend::SequenceWait::HeldEscape) {
      decoder_.Pause(decoded_);
      Deliver();
    }
  }

  // What follows an Esc or a sequence begun, waited for as long as the
  // decoder asks; when it does not come, the decoder ends what it holds.
  // A read that fails here is tried again without the wait, where failures
  // are counted.
  void ReadRestOfSequence(backend::SequenceWait wait) {
    wtimeout(stdscr, wait == backend::SequenceWait::HeldEscape ? 0 : get_escdelay());
    errno = 0;
    const int input = wgetch(stdscr);
    wtimeout(stdscr, -1);
    if (input != ERR) {
      Accept(input);
    } else if (errno != EINTR) {
      decoder_.Pause(decoded_);
      Deliver();
    }
  }

  // Bytes and function keys as wgetch gives them; the decoder makes keys and
  // mouse reports of them. ncurses itself decodes no characters here: its
  // wide-character read waits for the rest of any byte sequence it cannot
  // decode yet, so one stray byte would hold back every key after it.
  void Accept(int input) {
    if (input == ERR) return;  // interrupted by a signal
    if (input == KEY_MOUSE) {
      TakeMouseEvents();
      return;
    }
    if (input == KEY_RESIZE) {
      OnResize();
      return;
    }
    decoder_.Take(input, decoded_);
    Deliver();
  }

  // Mouse reports while the mouse is off are dropped, as are those the
  // program has no use for.
  void Deliver() {
    for (const backend::DecodedInput& input : decoded_) {
      if (const auto* report = std::get_if<backend::MouseReport>(&input)) {
        if (!mouse_) continue;
        if (const auto key = backend::MouseKeyPress(*report, placement_)) Queue(*key);
      } else {
        Queue(std::get<KeyPress>(input));
      }
    }
    decoded_.clear();
  }

  // Keys and mouse events typed at the size notice would act on a screen
  // nobody can see; Ctrl-C still gets through so the program can be left.
  void Queue(const KeyPress& key) {
    if (tooSmall_ && !(key.code == keys::CtrlC && key.scan == 0 && !key.IsMouse())) return;
    pending_.push_back(key);
  }

  // Events that ncurses read itself: the Linux console's mouse, through gpm.
  // getmouse gives them newest first, one at a time, from a ring of the
  // last eight.
  void TakeMouseEvents() {
    constexpr int EventsNcursesKeeps = 8;
    std::vector<KeyPress> newestFirst;
    MEVENT event{};
    for (int taken = 0; taken < EventsNcursesKeeps && getmouse(&event) == OK; ++taken) {
      const backend::MouseReport report =
          backend::MouseReportOf(event.bstate, backend::TerminalCell{event.y, event.x});
      if (const auto key = backend::MouseKeyPress(report, placement_)) newestFirst.push_back(*key);
    }
    for (auto key = newestFirst.rbegin(); key != newestFirst.rend(); ++key) Queue(*key);
  }

  void OnResize() {
    tooSmall_ = !backend::FitsScreen(COLS, LINES);
    if (tooSmall_) {
      ShowSizeNotice();
      return;
    }
    placement_ = backend::CentredPlacement(COLS, LINES);
    // The terminal may have moved or dropped what it showed, and the screen
    // stands in the middle of the new size: start afresh, the margin blank
    // in the terminal's own colours.
    werase(stdscr);
    clearok(curscr, TRUE);
    shownValid_ = false;
    if (havePicture_) {
      Draw();
    } else {
      wrefresh(stdscr);
    }
  }

  void ShowSizeNotice() {
    werase(stdscr);
    wattrset(stdscr, A_NORMAL);
    const std::vector<std::string> lines = backend::SizeNoticeLines(COLS, LINES);
    const int top = std::max(0, (LINES - static_cast<int>(lines.size())) / 2);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const int length = static_cast<int>(lines[i].size());
      mvwaddstr(stdscr, top + static_cast<int>(i), std::max(0, (COLS - length) / 2),
                lines[i].c_str());
    }
    SetCursorShape(CursorShape::Hidden);
    leaveok(stdscr, TRUE);
    shownValid_ = false;
    wrefresh(stdscr);
  }

  // Only cells that differ from the last frame are touched, so ncurses has
  // only those to send.
  void Draw() {
    for (int row = 1; row <= ScreenRows; ++row) {
      for (int column = 1; column <= ScreenColumns; ++column) {
        const Cell& cell = wanted_.At(row, column);
        if (shownValid_ && cell == shown_.At(row, column)) continue;
        const backend::TerminalCell at = backend::TerminalCellOf(placement_, {row, column});
        PutCell(at.y, at.x,
                Cell{cell.character, backend::DrawnAttribute(wanted_, row, column, palette_)});
      }
    }
    shown_ = wanted_;
    shownValid_ = true;

    SetCursorShape(wantedCursor_.shape);
    const bool hidden = wantedCursor_.shape == CursorShape::Hidden;
    // A hidden cursor may stay wherever the last cell left it: no moves sent.
    leaveok(stdscr, hidden ? TRUE : FALSE);
    if (!hidden) {
      const backend::TerminalCell at =
          backend::TerminalCellOf(placement_, {std::clamp(wantedCursor_.row, 1, ScreenRows),
                                               std::clamp(wantedCursor_.column, 1, ScreenColumns)});
      wmove(stdscr, at.y, at.x);
    }
    wnoutrefresh(stdscr);
    doupdate();
  }

  void PutCell(int y, int x, const Cell& cell) {
    const CellStyle style = backend::StyleOf(cell.attribute, palette_);
    attr_t attributes = A_NORMAL;
    if (style.bold) attributes |= A_BOLD;
    if (style.blink) attributes |= A_BLINK;
    if (style.reverse) attributes |= A_REVERSE;
    if (style.underline) attributes |= A_UNDERLINE;
    const short pair = PairFor(style);
    const Glyph& glyph = glyphs_[cell.character];

    if (utf8_) {
      wchar_t text[2] = {L' ', L'\0'};
      if (!style.invisible) {
        text[0] = glyph.kind == Glyph::Kind::Unicode ? static_cast<wchar_t>(glyph.unicode)
                                                     : static_cast<wchar_t>(glyph.ascii);
      }
      cchar_t wide{};
      setcchar(&wide, text, attributes, pair, nullptr);
      mvwadd_wch(stdscr, y, x, &wide);
      return;
    }
    chtype narrow = ' ';
    if (!style.invisible) {
      narrow = glyph.kind == Glyph::Kind::LineDrawing
                   ? AcsCharacter(glyph.lineDrawing)
                   : static_cast<chtype>(static_cast<unsigned char>(glyph.ascii));
    }
    mvwaddch(stdscr, y, x, narrow | attributes | static_cast<chtype>(COLOR_PAIR(pair)));
  }

  // Pairs are made as colour combinations first appear; a terminal with too
  // few pairs shows the rest in its default colours.
  short PairFor(const CellStyle& style) {
    if (palette_ == Palette::Monochrome) return 0;
    const auto combination = static_cast<std::size_t>(backend::ColourCombination(style, palette_));
    short& pair = pairs_[combination];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && nextPair_ <= backend::ColourPairCount(palette_)) {
      if (init_pair(static_cast<short>(nextPair_), static_cast<short>(style.foreground),
                    static_cast<short>(style.background)) == OK) {
        pair = static_cast<short>(nextPair_++);
      }
    }
    return pair;
  }

  void SetCursorShape(CursorShape shape) {
    if (cursorShapeKnown_ && shape == cursorShape_) return;
    switch (shape) {
      case CursorShape::Hidden: curs_set(CursorInvisible); break;
      case CursorShape::Line: curs_set(CursorNormal); break;
      case CursorShape::Block:
        // The "very visible" string of some terminals only changes the
        // shape (tmux and screen: just \E[34l): the cursor is shown first.
        curs_set(CursorNormal);
        curs_set(CursorVeryVisible);
        break;
    }
    cursorShape_ = shape;
    cursorShapeKnown_ = true;
  }

  SCREEN* screen_;
  bool utf8_;
  Palette palette_;
  bool mouse_;  // the terminal sends mouse reports
  std::array<Glyph, 256> glyphs_{};
  std::array<short, backend::ColourPairCount(Palette::Sixteen)> pairs_{};
  int nextPair_ = 1;  // pair 0 is the terminal's default colours

  CellBuffer wanted_;  // the last frame the program presented
  CursorState wantedCursor_;
  bool havePicture_ = false;
  CellBuffer shown_;  // what the terminal shows, valid while shownValid_
  bool shownValid_ = false;
  bool tooSmall_ = false;
  backend::Placement placement_;  // where the screen stands on the terminal
  CursorShape cursorShape_ = CursorShape::Line;
  bool cursorShapeKnown_ = false;
  backend::KeyDecoder decoder_;
  std::vector<backend::DecodedInput> decoded_;  // what the decoder made of the last input
  std::deque<KeyPress> pending_;
  int failedReads_ = 0;
};

// Gives back a screen that no terminal holds yet when an exception leaves
// the set-up.
class ScreenGuard {
 public:
  explicit ScreenGuard(SCREEN* screen) : screen_(screen) {}
  ScreenGuard(const ScreenGuard&) = delete;
  ScreenGuard& operator=(const ScreenGuard&) = delete;
  ~ScreenGuard() {
    if (screen_ == nullptr) return;
    endwin();
    backend::RemoveRestoreHandlers();
    delscreen(screen_);
  }
  void Release() { screen_ = nullptr; }

 private:
  SCREEN* screen_;
};

void CloseAtExit() {
  if (openTerminal != nullptr) openTerminal->Close();
}

void DefineAlternateKeys() {
  for (const backend::KeySequence& alternate : backend::AlternateKeySequences()) {
    const std::string sequence(alternate.sequence);
    // 0: not yet bound to any key and no prefix of a longer binding.
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), alternate.keyCode);
  }
}

Palette ChoosePalette() {
  if (EnvironmentSet("NO_COLOR") || !has_colors()) return Palette::Monochrome;
  start_color();
  // Every cell of the screen has a pair of its own; the terminal's default
  // colours stay for what lies outside it (a larger window, the size notice),
  // and ncurses need not set them again after each frame.
  use_default_colors();
  if (COLORS >= 16) return Palette::Sixteen;
  if (COLORS >= 8) return Palette::Eight;
  return Palette::Monochrome;
}

}  // namespace

std::unique_ptr<InteractiveTerminal> OpenTerminal(std::string& error,
                                                  const TerminalOptions& options) {
  if (openTerminal != nullptr) {
    error = "the terminal is already open";
    return nullptr;
  }
  if (isatty(STDIN_FILENO) == 0) {
    error = "standard input is not a terminal";
    return nullptr;
  }
  if (isatty(STDOUT_FILENO) == 0) {
    error = "standard output is not a terminal";
    return nullptr;
  }
  const char* type = std::getenv("TERM");
  if (type == nullptr || *type == '\0') {
    error = "TERM is not set, so the terminal type is unknown";
    return nullptr;
  }
  termios shellModes{};
  if (tcgetattr(STDOUT_FILENO, &shellModes) != 0) {
    error = "cannot read the terminal's settings";
    return nullptr;
  }

  backend::TerminalDescription description;
  if (!backend::LookUpTerminal(type, STDOUT_FILENO, description, error)) return nullptr;

  // Only the character type matters here (wide characters, the code set);
  // numbers and messages elsewhere in the program stay as they were.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = backend::Utf8Locale();
  backend::InstallRestoreHandlers();
  SCREEN* screen = newterm(nullptr, stdout, stdin);
  if (screen == nullptr) {
    backend::RemoveRestoreHandlers();
    error = "the terminal type " + process::QuotedArgument(type) + " cannot be used";
    return nullptr;
  }
  // Running out of memory before the terminal holds the screen must not
  // leave the terminal in the program's modes.
  ScreenGuard guard(screen);
  // A signal that ends the program while it has the mouse gives the mouse
  // back to the terminal too.
  const std::string restore = options.mouse
                                  ? backend::MouseReportsOff() + description.restoreSequence
                                  : description.restoreSequence;
  backend::ArmRestore(STDOUT_FILENO, shellModes, restore);
  backend::RemovePadding();

  raw();  // Ctrl-C arrives as a key, not as SIGINT
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  typeahead(-1);  // draw every frame whole, even while keys are waiting
  // newterm has read ESCDELAY its own way, which takes a word or a huge
  // number as a wait of a second or for ever.
  set_escdelay(backend::EscapeDelayMilliseconds(std::getenv("ESCDELAY")));
  DefineAlternateKeys();
  const Palette palette = ChoosePalette();
  // Every frame ends with the reset; in a UTF-8 locale three bytes of it
  // select a character set the program never leaves.
  if (utf8) backend::LeaveCharacterSetOutOfAttributeReset();
  bool mouse = false;
  if (options.mouse) {
    mouseinterval(0);  // presses at once, no wait to make clicks of them
    // On the Linux console ncurses loads libgpm here, whose Gpm_Open keeps a
    // few bytes when no gpm daemon answers.
    [[maybe_unused]] const sanitizer::LeakCheckPause gpmKeepsMemory;
    mouse =
        mousemask(static_cast<mmask_t>(backend::WantedMouseEvents()), nullptr) != 0 && has_mouse();
  }
  // Also with the mouse off: a terminal that another program left sending
  // reports must not have them read as keys.
  backend::LeaveMouseReportsToTheProgram();

  static const bool exitHookInstalled = std::atexit(CloseAtExit) == 0;
  static_cast<void>(exitHookInstalled);
  auto terminal = std::make_unique<NcursesTerminal>(screen, utf8, palette, mouse);
  guard.Release();
  return terminal;
}

}  // namespace luntar::screen
