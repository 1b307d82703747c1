#include "radio/device_link.h"

#include <pthread.h>
#include <csignal>

namespace radio {

namespace {

// A device on the network that goes away makes the next write fail with EPIPE; without this
// the signal that comes with it would end the program.
void ignoreBrokenPipes() {
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
}

}  // namespace

DeviceLink::DeviceLink(PollLoop* worker) : worker_(worker) {
    thread_.setObjectName(QStringLiteral("radio"));
    worker_->moveToThread(&thread_);
    thread_.start();
    queue([worker] {
        ignoreBrokenPipes();
        worker->start();
    });
}

DeviceLink::~DeviceLink() {
    queue([worker = worker_] {
        worker->stop();
        QThread::currentThread()->quit();
    });
    thread_.wait();
    // The thread has ended: nothing else touches the worker now.
    delete worker_;
}

void DeviceLink::pollNow() {
    queue([worker = worker_] { worker->pollNow(); });
}

}  // namespace radio
