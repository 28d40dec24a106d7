#pragma once
// Resume notices from systemd-logind: it sends PrepareForSleep(true) on the
// system bus before the system sleeps and PrepareForSleep(false) once it is
// back. Only the second one matters here.
#include <QObject>
#include <functional>
#include <memory>

#include "seams/system_resume.h"

namespace orvik {

class LogindResume final : public QObject, public SystemResume {
  Q_OBJECT

 public:
  // Subscribes on the system bus at once; without a bus or logind the object
  // stays quiet and reports itself unavailable.
  LogindResume();
  ~LogindResume() override;

  void SetResumeHandler(std::function<void()> handler) override;
  bool IsAvailable() const override { return subscribed_; }

 public slots:
  // The signal's handler; public so the wiring can be checked without a bus.
  void OnPrepareForSleep(bool goingToSleep);

 private:
  std::function<void()> handler_;
  bool subscribed_ = false;
};

std::unique_ptr<SystemResume> CreateSystemResume();

}  // namespace orvik
