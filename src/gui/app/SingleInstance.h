// One running editor per user and display. The first start listens on a local socket; a
// later one hands it the document named on its command line (or asks it only to come to the
// front) and ends. A lock that the first start holds for its whole life says which start is
// the first, so that a socket left behind by an editor that crashed is known to be stale.
#pragma once

#include <QObject>
#include <QString>
#include <chrono>
#include <deque>
#include <functional>
#include <optional>
#include <string>

class QDeadlineTimer;
class QLocalServer;
class QLocalSocket;
class QTimer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    // How long a later start waits for the running editor to take its document. Past it the
    // running editor counts as hung: the start opens a window of its own, and the request,
    // should the hung editor wake up, finds no one to answer and is dropped.
    static constexpr std::chrono::milliseconds kAnswerTime{2000};

    enum class Role {
        First,      // listens for later starts from now on
        HandedOver, // the running editor took the document: this start is to end
        Separate,   // neither could be done: a window of its own, as when there is no socket
    };

    // Without a socket path every start is a separate one.
    explicit SingleInstance(std::optional<std::string> socketPath);
    ~SingleInstance() override;

    // The document as an absolute file name's bytes, or empty for none.
    Role Claim(const std::string& document);

    // Requests that arrived, and those to come, go to `open` (an empty path asks only for
    // the window), one at a time and never while a dialog holds the application.
    void DeliverTo(std::function<void(const QString&)> open);

private:
    enum class Lock { Taken, Held, Unavailable };
    enum class Answer { Taken, NotListening, Silent };

    Lock TakeLock();
    void ReleaseLock();
    bool Listen();
    Answer Send(const std::string& message, const QDeadlineTimer& deadline) const;
    void Accept();
    void Serve(QLocalSocket* peer);
    void DeliverPending();

    std::optional<std::string> m_socketPath;
    int m_lock = -1;
    QLocalServer* m_server = nullptr;
    QTimer* m_retry = nullptr;
    std::deque<QString> m_pending;
    std::function<void(const QString&)> m_open;
    bool m_delivering = false;
};
