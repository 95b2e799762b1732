// The network module: one GET through the toolkit's network access, for the web client of the layer.

#include "platform/gui/services/web_transfer.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslCertificate>
#include <QSslConfiguration>

namespace {

// Reads what has arrived, up to the limit; true when more arrived than the limit allows.
bool ReadUpToLimit(QNetworkReply& reply, QByteArray& body, size_t limit)
{
    const qint64 room = static_cast<qint64>(limit) - body.size();
    if (room > 0)
        body += reply.read(room);
    return reply.bytesAvailable() > 0;
}

void CollectReply(QNetworkReply& reply, THttpResponse& response)
{
    const QVariant status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        return;
    response.Ok = true;
    response.Status = status.toInt();
    for (const auto& [name, value] : reply.rawHeaderPairs())
        response.Headers.emplace_back(name.toStdString(), value.toStdString());
}

QNetworkRequest MakeRequest(const std::string& url, const THttpGetOptions& options)
{
    QNetworkRequest request(QUrl(QString::fromStdString(url)));
    request.setHeader(QNetworkRequest::UserAgentHeader, QString::fromStdString(options.UserAgent));
    request.setRawHeader("Accept", "*/*");
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    if (!options.ExtraCaCertificatesPem.empty()) {
        QSslConfiguration tls = request.sslConfiguration();
        tls.addCaCertificates(
            QSslCertificate::fromData(QByteArray::fromStdString(options.ExtraCaCertificatesPem)));
        request.setSslConfiguration(tls);
    }
    return request;
}

// One GET: the access manager and its reply live until the transfer ends or is cancelled. They are freed
// through the event loop, since a cancel may come from inside one of the reply's own signals.
class TWebTransferQt : public TWebTransfer
{
public:
    TWebTransferQt(const std::string& url, const THttpGetOptions& options, TWebTransferFinished finished)
        : maxBodyBytes_(options.MaxBodyBytes), finished_(std::move(finished))
    {
        manager_ = new QNetworkAccessManager(QCoreApplication::instance());
        reply_ = manager_->get(MakeRequest(url, options));
        QObject::connect(reply_, &QNetworkReply::readyRead, reply_, [this] { ReadMore(); });
        QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { Finish(); });
    }
    ~TWebTransferQt() override
    {
        // Freeing the reply with its manager ends the transfer; nothing of it reaches this one any more.
        QObject::disconnect(reply_, nullptr, nullptr, nullptr);
        manager_->deleteLater();
    }
    TWebTransferQt(const TWebTransferQt&) = delete;
    TWebTransferQt& operator=(const TWebTransferQt&) = delete;

    void Abort() override { reply_->abort(); }

private:
    void ReadMore()
    {
        if (ReadUpToLimit(*reply_, body_, maxBodyBytes_) && !response_.Truncated) {
            response_.Truncated = true;
            reply_->abort();
        }
    }
    void Finish()
    {
        if (!response_.Truncated)
            response_.Truncated = ReadUpToLimit(*reply_, body_, maxBodyBytes_);
        CollectReply(*reply_, response_);
        if (response_.Ok)
            response_.Body = body_.toStdString();
        else
            response_.Error = reply_->errorString().toStdString();
        // The handler may destroy this transfer: nothing of it is touched afterwards.
        const TWebTransferFinished finished = std::move(finished_);
        const THttpResponse response = std::move(response_);
        finished(response);
    }

    size_t maxBodyBytes_;
    TWebTransferFinished finished_;
    THttpResponse response_;
    QByteArray body_;
    QNetworkAccessManager* manager_ = nullptr; // owned; freed through the event loop with its reply
    QNetworkReply* reply_ = nullptr;           // a child of manager_
};

} // namespace

extern "C" __attribute__((visibility("default"))) TWebTransfer*
QmStartWebTransfer(const std::string& url, const THttpGetOptions& options, TWebTransferFinished finished)
{
    return new TWebTransferQt(url, options, std::move(finished));
}

// The entry has the type the layer looks it up with.
static_assert(std::is_same_v<decltype(&QmStartWebTransfer), TStartWebTransfer>);
