#include "update/window/update_download.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>

namespace orvik {
namespace {

bool IsHttp(const QUrl& url) {
  const QString scheme = url.scheme().toLower();
  return url.isValid() && !url.host().isEmpty() && (scheme == "http" || scheme == "https");
}

}  // namespace

std::vector<std::string> SplitDownloadedLines(const QByteArray& text) {
  std::vector<std::string> lines;
  std::string line;
  for (const char c : text) {
    if (c == '\n') {
      lines.push_back(std::move(line));
      // A moved-from string has unspecified content, so it is cleared before the next line is
      // built.
      line.clear();
    } else if (c != '\r') {
      line += c;
    }
  }
  // The text "a\r\n\nb" gives "a", an empty line and "b"; a final line feed adds no extra line.
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

UpdateDownload::UpdateDownload(QObject* parent) : QObject(parent) {}

UpdateDownload::~UpdateDownload() { Abort(); }

bool UpdateDownload::Start(const DownloadRequest& request) {
  if (IsRunning()) return false;
  request_ = request;
  received_ = 0;
  buffer_.clear();
  lines_.clear();
  failed_ = true;
  if (!IsHttp(request.url)) return false;
  if (!request.toLines) {
    file_ = std::make_unique<QSaveFile>(request.targetFile);
    if (request.targetFile.isEmpty() || !file_->open(QIODevice::WriteOnly)) {
      file_.reset();
      return false;
    }
  }
  failed_ = false;
  QNetworkRequest http(request.url);
  http.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("JEDI-VCL"));
  http.setTransferTimeout(DOWNLOAD_STALL_TIMEOUT_MS);
  // Made at the first download: most runs never fetch anything.
  if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
  reply_ = network_->get(http);
  connect(reply_, &QNetworkReply::readyRead, this, &UpdateDownload::ReadAvailable);
  connect(reply_, &QNetworkReply::finished, this, &UpdateDownload::Finished);
  connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64 received, qint64 total) {
    if (onProgress) onProgress(received, total);
  });
  return true;
}

void UpdateDownload::Abort() {
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  // abort() emits finished, which would run Finished in the middle of this method if still
  // connected.
  reply->disconnect(this);
  reply->abort();
  // Abort can be reached from a signal of this same reply, so the reply must not be deleted on the
  // spot.
  reply->deleteLater();
  reply_ = nullptr;
  Fail();
}

void UpdateDownload::ReadAvailable() {
  if (!reply_) return;
  const QByteArray chunk = reply_->readAll();
  received_ += chunk.size();
  // More than the list or the server announced cannot be the right file.
  if ((request_.expectedSize >= 0 && received_ > request_.expectedSize) ||
      (request_.toLines && received_ > DOWNLOAD_LINES_MAX_BYTES)) {
    Abort();
    return;
  }
  if (file_) {
    if (file_->write(chunk) != chunk.size()) Abort();
  } else {
    buffer_.append(chunk);
  }
}

bool UpdateDownload::SizeMatches() const {
  const QVariant announced = reply_->header(QNetworkRequest::ContentLengthHeader);
  // A reply without a Content-Length header passes here and is judged by the expected size alone.
  if (announced.isValid() && announced.toLongLong() != received_) return false;
  return request_.expectedSize < 0 || request_.expectedSize == received_;
}

void UpdateDownload::Finished() {
  if (!reply_) return;
  // Bytes can still be waiting when finished arrives; they must be counted before the sizes are
  // compared.
  ReadAvailable();
  if (!reply_) return;  // aborted while reading the rest
  QNetworkReply* reply = reply_;
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  // SizeMatches reads reply_, so it has to run before the pointer is cleared below.
  const bool ok = reply->error() == QNetworkReply::NoError && status == 200 && SizeMatches();
  reply->disconnect(this);
  reply->deleteLater();
  reply_ = nullptr;
  if (!ok) {
    Fail();
    return;
  }
  if (file_) {
    failed_ = !file_->commit();
    file_.reset();
  } else {
    lines_ = SplitDownloadedLines(buffer_);
    buffer_.clear();
    failed_ = false;
  }
}

void UpdateDownload::Fail() {
  failed_ = true;
  if (file_) {
    file_->cancelWriting();
    file_.reset();  // an uncommitted save file removes its temporary file
  }
  buffer_.clear();
  lines_.clear();
}

}  // namespace orvik
