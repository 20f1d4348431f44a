// The one Qt backend a test program uses, and helpers to drive core's queue.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "qt_backend.h"

namespace platform::qt::testing {

// Created at first use on the offscreen platform and set as core's backend.
QtBackend& Backend();

// Runs the program's side: takes every message waiting and dispatches it as a dialog's loop
// would, until the queue is empty.
void Pump(HWND dialog);

// Destroys every window and forgets core's state, so each test starts afresh.
void ResetAll();

// The widget that shows a dialog's control.
QWidget* ControlWidget(HWND dialog, int id);

// Runs `action` as soon as the event loop runs (inside a modal call) and `ready` is true.
void Soon(std::function<void()> action, std::function<bool()> ready = {});
// Runs `action` once a modal widget (a dialog or box) is up.
void WhenModal(std::function<void()> action);

// Pumps Qt until `done` is true or `ms` passed.
bool WaitUntil(const std::function<bool()>& done, int ms = 3000);

// A temporary directory of its own, removed at the end.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace platform::qt::testing
