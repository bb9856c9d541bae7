// What a background job hands back to an object of the window: the call runs on the object's
// thread through its event loop, and not at all once the object is gone.
#pragma once

#include <QMetaObject>
#include <functional>
#include <mutex>

template <class Receiver> class ThreadMailbox {
public:
    explicit ThreadMailbox(Receiver& receiver) : m_receiver(&receiver) {}

    // Qt drops a queued call whose receiver is deleted, and none is queued once the receiver
    // has closed the box.
    void Send(std::function<void(Receiver&)> call) {
        const std::lock_guard lock(m_mutex);
        if (m_receiver != nullptr)
            QMetaObject::invokeMethod(
                m_receiver, [receiver = m_receiver, call = std::move(call)] { call(*receiver); },
                Qt::QueuedConnection);
    }
    // The receiver's destructor closes it.
    void Close() {
        const std::lock_guard lock(m_mutex);
        m_receiver = nullptr;
    }

private:
    std::mutex m_mutex;
    Receiver* m_receiver;
};
