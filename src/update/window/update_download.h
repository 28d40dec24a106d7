#pragma once
// One HTTP download of the update window at a time: to a file (an installer,
// or any file of a download-only run) or into memory as text lines (firmware
// for an immediate update). A download succeeds only when the server answered
// 200 and the bytes received match both the size the server announced and
// the size the version list expects; a file is written beside its target and
// only renamed into place then, so a failed download leaves nothing behind.
#include <QObject>
#include <QString>
#include <QUrl>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;

namespace orvik {

// Firmware text is small (a 64 KiB image); more than this is not firmware.
inline constexpr std::int64_t DOWNLOAD_LINES_MAX_BYTES = 4 << 20;
// A server that sends nothing for this long ends the transfer as failed.
inline constexpr int DOWNLOAD_STALL_TIMEOUT_MS = 60000;

struct DownloadRequest {
  QUrl url;
  QString targetFile;              // the file to write; empty with toLines
  bool toLines = false;            // keep the text as lines instead
  std::int64_t expectedSize = -1;  // from the version list; -1 unknown
};

class UpdateDownload final : public QObject {
  Q_OBJECT
 public:
  explicit UpdateDownload(QObject* parent = nullptr);
  ~UpdateDownload() override;

  // Starts a transfer; false (and failed) when one is running, the address
  // is not http(s) or the target file cannot be opened.
  bool Start(const DownloadRequest& request);
  void Abort();

  bool IsRunning() const { return reply_ != nullptr; }
  bool LastFailed() const { return failed_; }
  // The lines of a toLines download that succeeded (carriage returns dropped).
  std::vector<std::string> TakeLines() { return std::move(lines_); }

  // Bytes received and the announced total (-1 unknown), while it runs.
  std::function<void(std::int64_t received, std::int64_t total)> onProgress;

 private:
  void ReadAvailable();
  void Finished();
  bool SizeMatches() const;
  void Fail();

  std::unique_ptr<QNetworkAccessManager> network_;
  QNetworkReply* reply_ = nullptr;  // the running transfer; deleted later when it ends
  std::unique_ptr<QSaveFile> file_;
  QByteArray buffer_;
  std::vector<std::string> lines_;
  DownloadRequest request_;
  std::int64_t received_ = 0;
  bool failed_ = false;
};

// Splits downloaded text at line feeds, dropping carriage returns; a last
// line without a line feed counts.
std::vector<std::string> SplitDownloadedLines(const QByteArray& text);

}  // namespace orvik
