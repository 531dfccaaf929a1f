// Web pages of the current object, opened in the user's browser once the
// page answers: the reachability check behind a small interface, so tests
// can put a double in its place, and its real form over HTTP.
#pragma once

#include <QObject>
#include <QUrl>

#include <functional>

class QNetworkAccessManager;

namespace app {

// Tells whether a web page answers.
class ILinkCheck {
public:
    virtual ~ILinkCheck() = default;
    // Calls done(reachable) later, on the thread that asked.
    virtual void Check(const QUrl& url, std::function<void(bool reachable)> done) = 0;
};

// Whether the status of a HEAD answer means the page is there: every status
// below 400 (a redirect too), and 405 and 501, the answers of a server that
// refuses HEAD but serves the page.
bool LinkStatusIsReachable(int status);

// A HEAD request for the page, given up after the time-out; redirects are
// not followed (a redirect already tells the page answers).
class HttpLinkCheck final : public QObject, public ILinkCheck {
public:
    explicit HttpLinkCheck(int timeoutMs = 10000);
    ~HttpLinkCheck() override;
    void Check(const QUrl& url, std::function<void(bool reachable)> done) override;

private:
    int timeoutMs_;
    QNetworkAccessManager* manager_ = nullptr;
};

}  // namespace app
