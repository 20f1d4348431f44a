// Runs a small program, given as a function, under a scenario session on the headless driver in
// this process, and hands back the transcript's events. A scenario error ends the run (not the
// test process).
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "headless/headless_driver.h"
#include "scenario/json_text.h"
#include "scenario/session.h"

namespace platform::scenario::testing {

struct HeadlessResult {
    std::vector<JsonValue> events;
    int exitCode = -1;  // the program's result; -1 after a scenario error
    int status = 0;     // kScenarioErrorStatus after a scenario error, else the exit code
    std::string error;  // the error event's message

    std::vector<JsonValue> Events(const std::string& name) const {
        std::vector<JsonValue> found;
        for (const JsonValue& event : events) {
            if (event.StringOf("event") == name) {
                found.push_back(event);
            }
        }
        return found;
    }
    std::string Transcript() const {
        std::string text;
        for (const JsonValue& event : events) {
            text += event.Write() + "\n";
        }
        return text;
    }
};

struct StoppedByScenario {
    int status;
};

// `program` stands for WinMain; `backendSeen` (optional) gets the backend before it starts.
inline HeadlessResult RunHeadlessProgram(const std::string& scenarioText,
                                         const std::function<int()>& program,
                                         const std::function<void(Session&)>& backendSeen = {}) {
    HeadlessResult result;
    ResetCoreState();
    ReadResult read = ReadScenario(scenarioText);
    EXPECT_FALSE(read.error) << *read.error;
    std::vector<std::string> lines;
    Transcript transcript([&lines](const std::string& line) {
        lines.push_back(line);
        return std::string();
    });
    {
        headless::HeadlessDriver driver;
        Session backend(std::move(read.scenario), transcript, driver,
                        [](int status) { throw StoppedByScenario{status}; });
        SetBackend(&backend);
        if (backendSeen) {
            backendSeen(backend);
        }
        try {
            backend.Start();
            result.exitCode = program();
            result.status = result.exitCode;
            backend.Finish(result.exitCode);
        } catch (const StoppedByScenario& stop) {
            result.status = stop.status;
        }
        SetBackend(nullptr);
    }
    ResetCoreState();
    for (const std::string& line : lines) {
        std::optional<JsonValue> event = ParseJson(line);
        EXPECT_TRUE(event) << line;
        if (event) {
            if (event->StringOf("event") == "error") {
                result.error = event->StringOf("message");
            }
            result.events.push_back(std::move(*event));
        }
    }
    return result;
}

// A top-level window of its own class with `proc`, hidden unless `show`.
inline HWND MakeWindow(const char* className, WNDPROC proc, bool show = true) {
    WNDCLASS wc;
    wc.lpfnWndProc = proc;
    wc.hInstance = ProgramInstance();
    wc.lpszClassName = className;
    RegisterClass(&wc);
    HWND hwnd = CreateWindow(className, className, WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, 0,
                             ProgramInstance(), nullptr);
    if (show) {
        ShowWindow(hwnd, SW_SHOWNORMAL);
    }
    return hwnd;
}

// The plain message loop; returns the quit code.
inline int MessageLoop() {
    MSG msg;
    while (GetMessage(&msg, nullptr, 0, 0)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return static_cast<int>(msg.wParam);
}

// A window procedure that ends the program when its window goes.
inline LRESULT QuitOnDestroy(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

}  // namespace platform::scenario::testing
