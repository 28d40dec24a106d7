#pragma once
// A tiny HTTP server on the loopback interface for download tests. It runs on
// the test's own thread (its events are handled while the code under test
// waits) and answers every GET with the file registered for its path, or 404.
// A file can announce a different length than it sends, to play a server
// that breaks off or lies.
#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace orvik::test {

class LoopbackHttpServer {
 public:
  struct File {
    QByteArray body;
    qint64 announcedLength = -1;  // -1: the body's size
  };

  LoopbackHttpServer() {
    server_.listen(QHostAddress::LocalHost, 0);
    QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
      while (QTcpSocket* socket = server_.nextPendingConnection()) Serve(socket);
    });
  }

  bool IsListening() const { return server_.isListening(); }
  QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server_.serverPort()); }
  // path: as it appears in the request line (percent-encoded).
  void Put(const QString& path, File file) { files_[path] = std::move(file); }
  const QStringList& RequestedPaths() const { return requested_; }

 private:
  void Serve(QTcpSocket* socket) {
    QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
      QByteArray& request = pending_[socket];
      request += socket->readAll();
      if (!request.contains("\r\n\r\n")) return;
      const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
      const QString path = words.size() >= 2 ? QString::fromLatin1(words[1]) : QString();
      pending_.remove(socket);
      requested_ << path;
      Answer(socket, path);
    });
  }

  void Answer(QTcpSocket* socket, const QString& path) {
    const auto it = files_.constFind(path);
    if (it == files_.constEnd()) {
      socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    } else {
      const qint64 length = it->announcedLength >= 0 ? it->announcedLength : it->body.size();
      socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nConnection: close\r\n");
      socket->write("Content-Length: " + QByteArray::number(length) + "\r\n\r\n");
      socket->write(it->body);
    }
    socket->disconnectFromHost();
  }

  QTcpServer server_;
  QMap<QString, File> files_;
  QMap<QTcpSocket*, QByteArray> pending_;
  QStringList requested_;
};

}  // namespace orvik::test
