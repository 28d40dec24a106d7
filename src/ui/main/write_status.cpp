#include "ui/main/write_status.h"

#include "text/core/text_rows.h"
#include "text/language_font.h"

namespace orvik {
namespace {

constexpr std::uint32_t kSecondMs = 1000;

}  // namespace

WriteStatusLine::WriteStatusLine(Clock& clock, std::function<QString(int)> label,
                                 std::function<void()> changed)
    : clock_(clock), label_(std::move(label)), changed_(std::move(changed)) {
  countdown_ = clock_.CreateTimer([this] { ShowSecondsLeft(); });
  hold_ = clock_.CreateTimer([this] {
    hold_->Stop();
    Set(QString(), false);
  });
}

void WriteStatusLine::Report(const WriteNews& news) {
  const QString name = label_(news.profile);
  switch (news.stage) {
    case WriteStage::Writing:
      writing_ = true;
      written_.clear();
      countdown_->Stop();
      Set(GetQTextWith(ROW_WRITING, {name}), false);
      return;
    case WriteStage::Written:
      writing_ = false;
      written_ = !news.notSaved
                     ? GetQTextWith(ROW_WRITTEN, {name})
                     : GetQTextWith(ROW_WRITTEN_NOT_SAVED,
                                    {name, QString::fromStdString(WriteFailureText(*news.notSaved))});
      Set(written_, true);
      return;
    case WriteStage::NotWritten:
      writing_ = false;
      written_.clear();
      Set(GetQTextWith(ROW_NOT_WRITTEN, {name}), true);
      return;
    case WriteStage::Settling:
      settleEnd_ = clock_.TickMs() + news.remainingMs;
      countdown_->Start(kSecondMs);
      ShowSecondsLeft();
      return;
    case WriteStage::Settled:
      countdown_->Stop();
      written_.clear();
      Set(GetQText(ROW_RATE_SETTLED), true);
      return;
    case WriteStage::SettleFailed:
      countdown_->Stop();
      written_.clear();
      Set(GetQText(ROW_RATE_NOT_SETTLED), true);
      return;
    case WriteStage::SettleCancelled:
      countdown_->Stop();
      written_.clear();
      Set(QString(), false);
      return;
  }
}

void WriteStatusLine::ShowResult(const QString& text) { Set(text, true); }

void WriteStatusLine::ShowSecondsLeft() {
  const std::uint32_t left = settleEnd_ - clock_.TickMs();
  // Rounded up, so the line never says 0 s while the mouse still waits; past
  // the end (the restore is under way) it says 1 s.
  const bool past = left > 0x80000000u || left == 0;
  const std::uint32_t seconds = past ? 1 : (left + kSecondMs - 1) / kSecondMs;
  QString text = GetQTextWith(ROW_RATE_SETTLING, {QString::number(seconds)});
  if (!written_.isEmpty()) text = written_ + "  " + text;
  Set(text, false);
}

void WriteStatusLine::Set(const QString& text, bool hold) {
  if (hold)
    hold_->Start(kResultHoldMs);
  else
    hold_->Stop();
  if (text == text_) return;
  text_ = text;
  changed_();
}

}  // namespace orvik
