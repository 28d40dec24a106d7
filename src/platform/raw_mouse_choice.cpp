#include "platform/raw_mouse_choice.h"

namespace orvik {

RawMouseChoice::RawMouseChoice(Source own, MakeFallback makeFallback, std::string fallbackName,
                               std::vector<Source> always, Log log)
    : own_(std::move(own)),
      makeFallback_(std::move(makeFallback)),
      fallbackName_(std::move(fallbackName)),
      always_(std::move(always)),
      log_(std::move(log)) {}

RawMouseChoice::~RawMouseChoice() { SetHandler({}); }

void RawMouseChoice::SetHandler(Handler handler) {
  handler_ = std::move(handler);
  const Handler forward = handler_ ? Handler([this](const RawMouseRecord& r) {
    if (handler_ && active_) handler_(r);
  })
                                   : Handler();
  if (own_.input) own_.input->SetHandler(forward);
  if (fallback_) fallback_->SetHandler(forward);
  for (const Source& s : always_) s.input->SetHandler(forward);
}

bool RawMouseChoice::IsAvailable() const {
  if (OwnAvailable() || (fallback_ && fallback_->IsAvailable())) return true;
  for (const Source& s : always_)
    if (s.input->IsAvailable()) return true;
  return false;
}

void RawMouseChoice::SetActive(bool on) {
  if (on == active_) return;
  active_ = on;
  // The own input keeps looking for the mouse while active, so it is taken
  // up as soon as it can be read.
  if (own_.input) own_.input->SetActive(on);
  for (const Source& s : always_) s.input->SetActive(on);
  Reconsider();
}

void RawMouseChoice::Reconsider() {
  const bool useFallback = active_ && !OwnAvailable();
  if (useFallback && !fallback_ && makeFallback_) {
    fallback_ = makeFallback_();
    if (fallback_) SetHandler(handler_);
  }
  if (fallback_) fallback_->SetActive(useFallback);
  if (!active_ || !log_) return;
  const std::string said = Describe();
  if (said != lastSaid_) log_(said);
  lastSaid_ = said;
}

std::string RawMouseChoice::Describe() const {
  std::string source;
  if (OwnAvailable())
    source = own_.name;
  else if (fallback_ && fallback_->IsAvailable())
    source = fallbackName_;
  for (const Source& s : always_) source += (source.empty() ? "" : ", and ") + s.name;
  if (source.empty())
    return "raw mouse input is off: neither " + own_.name + " nor " + fallbackName_ + " can be read";
  return "raw mouse input (trophies) from " + source;
}

}  // namespace orvik
