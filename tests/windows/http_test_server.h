// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A small web server on 127.0.0.1 for the download tests: it records the request and answers
// with a given head and body, all at once or the first part now and the rest when told.

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>
#include <memory>

#include <sys/socket.h>

namespace hexaline::lobby::test {

class HttpTestServer : public QObject {
  public:
    // With `tls` the server speaks https with the certificate of tlsCertificate().
    explicit HttpTestServer(bool tls = false) : tls_(tls) {
        if (tls) {
            auto* server = new QSslServer;
            QSslConfiguration config = QSslConfiguration::defaultConfiguration();
            config.setLocalCertificate(tlsCertificate());
            config.setPrivateKey(QSslKey(kKey, QSsl::Ec));
            server->setSslConfiguration(config);
            server_.reset(server);
        } else {
            server_ = std::make_unique<QTcpServer>();
        }
        server_->listen(QHostAddress::LocalHost, 0);
        connect(server_.get(), &QTcpServer::pendingConnectionAvailable, this, [this] {
            peer_ = server_->nextPendingConnection();
            connect(peer_, &QTcpSocket::readyRead, this, [this] { readRequest(); });
            if (peer_->bytesAvailable() > 0)
                readRequest();
        });
    }

    // A self-signed certificate for 127.0.0.1, for the client to trust.
    static QSslCertificate tlsCertificate() { return QSslCertificate(kCertificate); }
    // A client configuration that trusts only this server's certificate.
    static QSslConfiguration trustingClient() {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setCaCertificates({tlsCertificate()});
        return config;
    }

    QUrl url(const QString& path) const {
        return QUrl(QStringLiteral("%1://127.0.0.1:%2%3")
                        .arg(tls_ ? "https" : "http")
                        .arg(server_->serverPort())
                        .arg(path));
    }
    quint16 port() const { return server_->serverPort(); }

    // The answer: the head, then `firstPart` bytes of the body (all when negative); the rest
    // follows sendRest(). With `close` the connection ends after the last byte sent.
    QByteArray head = "HTTP/1.0 200 OK\r\nContent-Length: 10\r\nServer: test\r\n\r\n";
    QByteArray body = "0123456789";
    qsizetype firstPart = -1;
    bool close = true;
    // With `cut`, the end is a bare TCP close: over TLS without the close_notify alert that
    // tells a clean end from a cut connection.
    bool cut = false;

    QByteArray request;
    bool answered = false;

    void sendRest() {
        if (peer_ == nullptr)
            return;
        peer_->write(body.mid(firstPart));
        if (close)
            end();
    }
    void closeNow() {
        if (peer_ != nullptr)
            end();
    }

  private:
    void end() {
        if (!cut) {
            peer_->disconnectFromHost();
            return;
        }
        // Everything written goes to the kernel first; then the TCP connection ends without
        // another TLS record.
        peer_->flush();
        ::shutdown(static_cast<int>(peer_->socketDescriptor()), SHUT_RDWR);
    }

    void readRequest() {
        request += peer_->readAll();
        if (answered || !request.contains("\r\n\r\n"))
            return;
        answered = true;
        peer_->write(head);
        if (firstPart < 0) {
            peer_->write(body);
            if (close)
                end();
        } else {
            peer_->write(body.left(firstPart));
        }
    }

    static constexpr char kCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBkDCCATagAwIBAgIUdrd5o0sFUDLbDP6N1UJ/GvDDgRgwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODA1MDEyN1oYDzIxMjYxMTE0
MDUwMTI3WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAAToSaHwuPFQ1ZHohTo0IJtqlzDe/wYu1ZyPTfmwaM2B+j7J4Ypczfs8
8x0/+WlZJ5/4sXfwF2kU1bGQlj5DUP8/o2QwYjAdBgNVHQ4EFgQUWPNT56UGhvQz
Fv0/vfQDW8vTHiAwHwYDVR0jBBgwFoAUWPNT56UGhvQzFv0/vfQDW8vTHiAwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0gAMEUC
IQDfOqoLLdGZLXkFQ0WOjwhtJk84d0l8RGdxdA/tA0YAtwIgYLesOr2MtKkzG7Mw
dO9Spk0ubikep/Ht3uw1i5w/5o4=
-----END CERTIFICATE-----
)";
    static constexpr char kKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgeo6wB4wwTVVJuyKA
pAZCA0x0j6/tTDPtjk1WNgit3QGhRANCAAToSaHwuPFQ1ZHohTo0IJtqlzDe/wYu
1ZyPTfmwaM2B+j7J4Ypczfs88x0/+WlZJ5/4sXfwF2kU1bGQlj5DUP8/
-----END PRIVATE KEY-----
)";

    bool tls_;
    std::unique_ptr<QTcpServer> server_;
    QPointer<QTcpSocket> peer_;
};

}  // namespace hexaline::lobby::test
