#pragma once
// Raw mouse input from the best source there is: the mouse's own input where
// it can be read, else a fallback that sees every pointer (made only when it is
// first needed, so a desktop that never needs it is never asked). Inputs that
// always count (the simulated mouse) are added to either. Which source is used
// goes to the log once, and again only when it changes (the mouse came, went or
// became readable).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "seams/raw_mouse_input.h"

namespace orvik {

class RawMouseChoice final : public RawMouseInput {
 public:
  using Log = std::function<void(const std::string& line)>;
  using MakeFallback = std::function<std::unique_ptr<RawMouseInput>()>;

  struct Source {
    RawMouseInput* input = nullptr;  // not owned; may be null (no such source)
    std::string name;
  };

  // own: preferred while available; fallback: made and used while own is not;
  // always: active whenever this is.
  RawMouseChoice(Source own, MakeFallback makeFallback, std::string fallbackName, std::vector<Source> always,
                 Log log);
  ~RawMouseChoice() override;

  void SetHandler(Handler handler) override;
  void SetActive(bool on) override;
  bool IsActive() const override { return active_; }
  bool IsAvailable() const override;

  // Call when the own input's availability changed.
  void Reconsider();
  // The fallback, once made (tests).
  RawMouseInput* Fallback() const { return fallback_.get(); }

 private:
  bool OwnAvailable() const { return own_.input != nullptr && own_.input->IsAvailable(); }
  std::string Describe() const;

  Source own_;
  MakeFallback makeFallback_;
  std::string fallbackName_;
  std::unique_ptr<RawMouseInput> fallback_;
  std::vector<Source> always_;
  Log log_;
  Handler handler_;
  std::string lastSaid_;
  bool active_ = false;
};

}  // namespace orvik
