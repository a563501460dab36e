/*
 * Checks the contract between WorkerThread and the Pending handle that Start returns: tasks run on
 * one lasting thread, and Wait or the end of the handle joins up with the task.
 */
#include "engine/core/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <stdexcept>
#include <thread>

namespace engine {
namespace {

TEST(WorkerThreadTest, TasksRunOnOneOtherThreadWhileTheOwnerGoesOn) {
  WorkerThread worker;
  std::thread::id first;
  for (int round = 0; round < 3; ++round) {
    // Fulfilled only after Start has returned, which proves that the caller and the task overlap.
    std::promise<void> ownerWentOn;
    std::thread::id ran;
    int made = 0;
    WorkerThread::Pending task = worker.Start([&] {
      ownerWentOn.get_future().wait();  // would never return if Start ran the task in place
      ran = std::this_thread::get_id();
      made = round + 1;
    });
    ownerWentOn.set_value();
    task.Wait();
    // The task writes plain variables, so they are read only after Wait.
    EXPECT_EQ(made, round + 1);
    EXPECT_NE(ran, std::this_thread::get_id());
    if (round == 0) first = ran;
    EXPECT_EQ(ran, first) << "the thread is kept between tasks";
    task.Wait();  // waited for already: returns at once
  }
}

TEST(WorkerThreadTest, WhatATaskThrowsComesBackFromWaitOnce) {
  WorkerThread worker;
  {
    WorkerThread::Pending task = worker.Start([] { throw std::runtime_error("no room"); });
    EXPECT_THROW(task.Wait(), std::runtime_error);
    EXPECT_NO_THROW(task.Wait());
  }
  {
    // Never waited for, so the handle's destructor has to swallow the exception.
    WorkerThread::Pending dropped = worker.Start([] { throw std::runtime_error("no room"); });
  }
  bool ran = false;
  worker.Start([&] { ran = true; }).Wait();
  EXPECT_TRUE(ran) << "a task whose failure was dropped with it leaves the thread working";
}

TEST(WorkerThreadTest, LeavingTheStartersScopeWaitsForTheTask) {
  WorkerThread worker;
  std::atomic<bool> done = false;
  {
    WorkerThread::Pending task = worker.Start([&] {
      // The delay makes the task outlast the block unless leaving it waits.
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      done = true;
    });
  }
  EXPECT_TRUE(done);
}

}  // namespace
}  // namespace engine
