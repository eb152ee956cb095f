#pragma once

#include "app/threading/WorkerThread.h"

#include <condition_variable>
#include <mutex>
#include <thread>

namespace app
{

/// What a worker thread and its handles share: whether its body has ended, and its id.
struct WorkerThread::State
{
    std::mutex mutex;
    std::condition_variable ended;
    bool finished = false;
    std::thread::id id;
};

} // namespace app
