/*
 * A state machine that takes one wgetch result at a time and sorts it into key input, a held Esc
 * or a piece of an escape sequence. Take dispatches on state_; the state's helper consumes the
 * byte, finishes the sequence, or returns to Idle and gives the byte to Take again. The caller
 * uses Waiting to choose its wait and calls Pause when nothing came, otherwise a held Esc stays
 * back until the next input.
 */
#include "screen/terminal/control_sequences.h"

namespace luntar::screen::backend {
namespace {

constexpr std::uint8_t Escape = 0x1B;
constexpr std::uint8_t CsiIntroducer = '[';
constexpr std::uint8_t Ss3Introducer = 'O';
constexpr std::uint8_t SgrMarker = '<';
constexpr std::uint8_t Separator = ';';
constexpr std::uint8_t SgrPressed = 'M';
constexpr std::uint8_t SgrReleased = 'm';
constexpr std::uint8_t X10Final = 'M';
// The Linux console's F1-F5: ESC [ [ and a letter.
constexpr std::uint8_t LinuxFunctionKeyFinal = '[';
constexpr std::uint8_t FirstX10Byte = 0x20;
constexpr std::size_t X10Bytes = 3;
// Larger than any terminal's column, row or button: beyond it a report is
// no report, and its number is read no further.
constexpr int LargestNumber = 100000;

bool IsParameter(std::uint8_t byte) { return byte >= 0x30 && byte <= 0x3F; }
bool IsIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x2F; }
bool IsFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool IsDigit(std::uint8_t byte) { return byte >= '0' && byte <= '9'; }

}  // namespace

ControlSequenceReader::Step ControlSequenceReader::Take(int input) {
  if (input < 0 || input > 0xFF) {  // a key that ncurses recognised ends what was begun
    if (state_ == State::X10Report) {
      // The key code is turned back into its byte, so the report still gets its three bytes; a key
      // code not in the table ends the report.
      for (const OneByteKey& key : oneByteKeys_) {
        if (key.keyCode == input) return TakeX10(key.byte);
      }
    }
    const bool escape = state_ == State::Escape;
    state_ = State::Idle;
    // Both flags can be set at once: the held Esc is delivered first, then this key.
    return Step{.escapeKey = escape, .report = std::nullopt, .passOn = true};
  }
  const auto byte = static_cast<std::uint8_t>(input);
  switch (state_) {
    case State::Idle:
      if (byte == Escape) {
        state_ = State::Escape;
        return {};
      }
      return Step{.escapeKey = false, .report = std::nullopt, .passOn = true};
    case State::Escape: return StartAfterEscape(byte);
    case State::Csi: return TakeCsi(byte);
    case State::LinuxFunctionKey:
    case State::Ss3:
      // Parameter bytes between the O and the final letter are skipped, as in ESC O 5 P. After ESC
      // [ [ they break the sequence instead.
      if (state_ == State::Ss3 && IsParameter(byte)) return {};
      if (IsFinal(byte)) {
        state_ = State::Idle;
        return {};
      }
      break;
    case State::X10Report: return TakeX10(byte);
  }
  // Broken off: the byte starts afresh.
  state_ = State::Idle;
  // Goes one level deep at most, since Take in Idle returns without calling itself.
  return Take(byte);
}

bool ControlSequenceReader::Pause() {
  const bool escape = state_ == State::Escape;
  state_ = State::Idle;
  return escape;
}

SequenceWait ControlSequenceReader::Waiting() const {
  switch (state_) {
    case State::Idle: return SequenceWait::None;
    case State::Escape: return SequenceWait::HeldEscape;
    default: return SequenceWait::Rest;
  }
}

ControlSequenceReader::Step ControlSequenceReader::StartAfterEscape(std::uint8_t byte) {
  if (byte == CsiIntroducer) {
    state_ = State::Csi;
    parameters_ = sgr_ = intermediate_ = fieldDigits_ = false;
    // TakeSgrParameter appends digits to what is already here, so numbers left from an earlier
    // report would run into the new ones.
    numbers_ = {};
    field_ = 0;
    return {};
  }
  if (byte == Ss3Introducer) {
    state_ = State::Ss3;
    return {};
  }
  // Idle has to be set before Take, or the byte would come straight back here. For Esc then x, the
  // step carries both escapeKey and passOn.
  state_ = State::Idle;
  Step step = Take(byte);  // another Esc is held back in its turn
  step.escapeKey = true;
  return step;
}

ControlSequenceReader::Step ControlSequenceReader::TakeCsi(std::uint8_t byte) {
  if (IsParameter(byte)) {
    // The marker counts only as the first parameter byte; a later one is no digit and ends the SGR
    // reading.
    if (!parameters_ && byte == SgrMarker) {
      sgr_ = true;
    } else if (intermediate_) {
      sgr_ = false;  // parameters after an intermediate: malformed
    } else if (sgr_) {
      TakeSgrParameter(byte);
    }
    parameters_ = true;
    return {};
  }
  if (IsIntermediate(byte)) {
    // Setting parameters_ as well keeps a final M or [ after an intermediate byte from being taken
    // for an X10 report or a Linux function key.
    parameters_ = intermediate_ = true;
    sgr_ = false;
    return {};
  }
  if (IsFinal(byte)) return FinishCsi(byte);
  state_ = State::Idle;
  return Take(byte);
}

ControlSequenceReader::Step ControlSequenceReader::FinishCsi(std::uint8_t final) {
  state_ = State::Idle;
  if (!parameters_ && final == X10Final) {
    // The three bytes of an X10 report follow the final byte, so the sequence is not over yet.
    state_ = State::X10Report;
    x10Bytes_ = 0;
    return {};
  }
  if (!parameters_ && final == LinuxFunctionKeyFinal) {
    state_ = State::LinuxFunctionKey;
    return {};
  }
  // Earlier numbers had their digits checked at their separators, so only the last is checked
  // here. ESC [ < 0 ; 12 ; 5 M yields 0, 12, 5 and pressed.
  const bool whole = sgr_ && field_ == numbers_.size() - 1 && fieldDigits_;
  if (!whole || (final != SgrPressed && final != SgrReleased)) return {};
  return Step{.report = SgrMouseReport(numbers_[0], numbers_[1], numbers_[2], final == SgrPressed)};
}

void ControlSequenceReader::TakeSgrParameter(std::uint8_t byte) {
  if (byte == Separator) {
    // An empty number or a separator after the third one means this is no report.
    if (!fieldDigits_ || field_ + 1 == numbers_.size()) {
      sgr_ = false;
      return;
    }
    ++field_;
    fieldDigits_ = false;
    return;
  }
  if (!IsDigit(byte)) {
    sgr_ = false;
    return;
  }
  int& number = numbers_[field_];
  number = number * 10 + (byte - '0');
  fieldDigits_ = true;
  // Checking after each digit keeps the number at 100000 or less before the next multiplication,
  // so it cannot overflow.
  if (number > LargestNumber) sgr_ = false;
}

ControlSequenceReader::Step ControlSequenceReader::TakeX10(std::uint8_t byte) {
  if (byte < FirstX10Byte) {  // a control character: the report was cut
    state_ = State::Idle;
    return Take(byte);
  }
  x10_[x10Bytes_++] = byte;
  if (x10Bytes_ < X10Bytes) return {};
  state_ = State::Idle;
  return Step{.report = X10MouseReport(x10_[0], x10_[1], x10_[2])};
}

}  // namespace luntar::screen::backend
