// Message queues: one per thread that called WinCreateMsgQueue. A queue
// holds posted messages and the input messages routed to its windows;
// paints and timers are produced when the queue is read.
#pragma once

#include <deque>
#include <memory>
#include <thread>
#include <vector>

#include "os2.h"

namespace os2::kernel {

struct MessageQueue {
    HMQ handle = 0;
    HAB hab = 0;
    std::thread::id thread;
    std::deque<QMSG> posted;
    std::deque<QMSG> input;
    bool cancelShutdownAlways = false;
    QMSG lastRetrieved{};  // for WinQueryMsgPos and WinQueryMsgTime
};

MessageQueue *currentQueue();
MessageQueue *findQueue(HMQ hmq);
std::vector<MessageQueue *> allQueues();
// Destroys the queue's windows and timers, then the queue.
void destroyQueue(MessageQueue &queue);

}  // namespace os2::kernel
