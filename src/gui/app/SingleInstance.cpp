#include "gui/app/SingleInstance.h"

#include "core/app/InstanceMessage.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLoggingCategory>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <sys/file.h>
#include <unistd.h>

namespace {

// Off unless asked for (QT_LOGGING_RULES="vorlan.instance.info=true"): a start that opens a
// window of its own is no error a user must hear of.
Q_LOGGING_CATEGORY(lcInstance, "vorlan.instance", QtWarningMsg)

// A peer that has not said its one message by then is hung up on.
constexpr int kPeerTimeMs = 5000;
constexpr int kRetryMs = 20;
constexpr int kDeliveryRetryMs = 200;

int Remaining(const QDeadlineTimer& deadline) {
    return static_cast<int>(deadline.remainingTime());
}

bool IsHandOverable(const std::string& document) {
    return document.empty() ||
           (document.starts_with('/') && document.size() <= InstanceMessage::kMaxFileName);
}

} // namespace

SingleInstance::SingleInstance(std::optional<std::string> socketPath)
    : m_socketPath(std::move(socketPath)), m_retry(new QTimer(this)) {
    m_retry->setSingleShot(true);
    m_retry->setInterval(kDeliveryRetryMs);
    connect(m_retry, &QTimer::timeout, this, &SingleInstance::DeliverPending);
}

SingleInstance::~SingleInstance() {
    if (m_server != nullptr)
        m_server->close();
    ReleaseLock();
}

SingleInstance::Role SingleInstance::Claim(const std::string& document) {
    if (!m_socketPath) {
        qCInfo(lcInstance) << "no folder of this user's alone for the socket: a window of its own";
        return Role::Separate;
    }
    if (!IsHandOverable(document)) {
        qCInfo(lcInstance) << "the document's name cannot be handed over: a window of its own";
        return Role::Separate;
    }
    const std::string message = InstanceMessage::Encode(document);
    const QDeadlineTimer deadline(kAnswerTime);
    // The running editor may be between taking the lock and listening, or ending: its socket
    // answers, or its lock comes free, within the deadline.
    while (true) {
        switch (TakeLock()) {
        case Lock::Taken:
            return Listen() ? Role::First : Role::Separate;
        case Lock::Unavailable:
            return Role::Separate;
        case Lock::Held:
            break;
        }
        switch (Send(message, deadline)) {
        case Answer::Taken:
            return Role::HandedOver;
        case Answer::Silent:
            qCInfo(lcInstance) << "the running editor does not answer: a window of its own";
            return Role::Separate;
        case Answer::NotListening:
            break;
        }
        if (deadline.hasExpired()) {
            qCInfo(lcInstance) << "the running editor does not listen: a window of its own";
            return Role::Separate;
        }
        QThread::msleep(kRetryMs);
    }
}

// The kernel lets go of the lock when its holder ends, however it ends.
SingleInstance::Lock SingleInstance::TakeLock() {
    if (m_lock < 0) {
        const std::string path = *m_socketPath + ".lock";
        m_lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_lock < 0) {
            qCInfo(lcInstance) << "cannot open the lock" << QFile::decodeName(path.c_str());
            return Lock::Unavailable;
        }
    }
    if (::flock(m_lock, LOCK_EX | LOCK_NB) == 0)
        return Lock::Taken;
    if (errno == EWOULDBLOCK)
        return Lock::Held;
    ReleaseLock();
    return Lock::Unavailable;
}

void SingleInstance::ReleaseLock() {
    if (m_lock >= 0)
        ::close(m_lock);
    m_lock = -1;
}

bool SingleInstance::Listen() {
    const QString name = QFile::decodeName(m_socketPath->c_str());
    // Whatever is there was left by an editor that no longer holds the lock.
    QLocalServer::removeServer(name);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        qCInfo(lcInstance) << "cannot listen:" << m_server->errorString();
        delete m_server;
        m_server = nullptr;
        ReleaseLock();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::Accept);
    // An editor that is ending takes no more documents; later starts wait for its lock.
    connect(qApp, &QCoreApplication::aboutToQuit, m_server, &QLocalServer::close);
    return true;
}

SingleInstance::Answer SingleInstance::Send(const std::string& message,
                                            const QDeadlineTimer& deadline) const {
    QLocalSocket socket;
    socket.connectToServer(QFile::decodeName(m_socketPath->c_str()));
    if (!socket.waitForConnected(Remaining(deadline)))
        return Answer::NotListening;
    socket.write(message.data(), static_cast<qint64>(message.size()));
    bool answered = true;
    while (answered && socket.bytesToWrite() > 0)
        answered = socket.waitForBytesWritten(Remaining(deadline));
    while (answered && socket.bytesAvailable() < 1)
        answered = socket.waitForReadyRead(Remaining(deadline));
    char answer = 0;
    if (answered && socket.getChar(&answer) && answer == InstanceMessage::kAcknowledgement)
        return Answer::Taken;
    // Hung up on by an editor that is ending, rather than kept waiting by a hung one.
    if (socket.state() == QLocalSocket::UnconnectedState && !deadline.hasExpired())
        return Answer::NotListening;
    socket.abort();
    return Answer::Silent;
}

void SingleInstance::Accept() {
    while (QLocalSocket* peer = m_server->nextPendingConnection())
        Serve(peer);
}

// A peer may say one thing: which file to open. Anything else closes the connection.
void SingleInstance::Serve(QLocalSocket* peer) {
    auto message = std::make_shared<InstanceMessage>();
    connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QTimer::singleShot(kPeerTimeMs, peer, [peer] {
        peer->abort();
        peer->deleteLater();
    });
    connect(peer, &QLocalSocket::readyRead, peer, [this, peer, message] {
        const QByteArray bytes = peer->readAll();
        switch (message->Feed({bytes.constData(), static_cast<std::size_t>(bytes.size())})) {
        case InstanceMessage::Progress::Incomplete:
            return;
        case InstanceMessage::Progress::Invalid:
            peer->abort();
            peer->deleteLater();
            return;
        case InstanceMessage::Progress::Complete:
            break;
        }
        // Only a sender still waiting gets the document opened: one that gave up has
        // opened a window of its own.
        const char answer = InstanceMessage::kAcknowledgement;
        const bool answered = peer->state() == QLocalSocket::ConnectedState &&
                              peer->write(&answer, 1) == 1 && peer->flush();
        peer->disconnectFromServer();
        if (!answered)
            return;
        m_pending.push_back(QFile::decodeName(message->FileName().c_str()));
        DeliverPending();
    });
}

void SingleInstance::DeliverTo(std::function<void(const QString&)> open) {
    m_open = std::move(open);
    DeliverPending();
}

// A dialog may be working on the document the request would replace: the request waits for
// it (and for an open menu), and the dialog comes to the front meanwhile.
void SingleInstance::DeliverPending() {
    if (m_delivering || !m_open || m_pending.empty())
        return;
    if (QApplication::activePopupWidget() != nullptr) {
        m_retry->start();
        return;
    }
    if (QWidget* dialog = QApplication::activeModalWidget()) {
        dialog->raise();
        dialog->activateWindow();
        m_retry->start();
        return;
    }
    m_delivering = true;
    while (!m_pending.empty()) {
        const QString path = m_pending.front();
        m_pending.pop_front();
        m_open(path);
    }
    m_delivering = false;
}
