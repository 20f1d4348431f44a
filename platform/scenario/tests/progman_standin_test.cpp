// The program-group shell stand-in: the DDE conversation of `progman running`, `starts` and
// `absent`, every step a `dde` event.
#include "scenario/progman_standin.h"

#include <cstring>

#include "session_fixture.h"

namespace platform::scenario::testing {
namespace {

// A client in the installer's manner: broadcast, take the nested ack, post the command, end
// the conversation on the command's ack.
struct Conversation {
    // Null until the first ack arrives. ClientProc uses that to tell the ack of the broadcast from
    // the later ack of the command.
    HWND server;
    // A copy of g_broadcasting taken when the first ack arrives: true if the ack came while
    // SendMessage was still running.
    bool ackNestedInBroadcast = false;
    bool commandAcked = false;
    WORD ackStatus = 0;
    bool serverTerminated = false;
};
// Shared by the window procedure, the program body and the tests, which read it after the run.
// TalkToTheShell clears it, so results of an earlier run do not leak into the next.
Conversation g_talk;
bool g_broadcasting = false;
const char kCommand[] = "[CreateGroup(\"Tallimo\")][ShowGroup(\"Tallimo\",1)]";

// The client is driven by the messages it receives: the first ack makes it post the command, the
// second makes it post the terminate, and the server's own terminate makes it destroy its window.
// Acks from a window other than the server are ignored.
LRESULT ClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DDE_ACK:
            if (!g_talk.server) {
                g_talk.server = HWND{wParam};
                g_talk.ackNestedInBroadcast = g_broadcasting;
                // The ack of an initiate carries two global atoms, application and topic, and the
                // receiver has to delete them.
                GlobalDeleteAtom(LOWORD(lParam));
                GlobalDeleteAtom(HIWORD(lParam));
                // sizeof counts the closing zero, so the server gets a terminated string.
                HGLOBAL block = GlobalAlloc(GMEM_DDESHARE, sizeof kCommand);
                std::memcpy(GlobalLock(block), kCommand, sizeof kCommand);
                GlobalUnlock(block);
                // The block travels in the high word of lParam and must stay allocated until the
                // server has acked the command.
                PostMessage(g_talk.server, WM_DDE_EXECUTE, hwnd.value, MAKELPARAM(0, block.value));
            } else if (HWND{wParam} == g_talk.server) {
                g_talk.commandAcked = true;
                g_talk.ackStatus = LOWORD(lParam);
                // The ack hands the block back in its high word, and only now may the client free
                // it.
                GlobalFree(HGLOBAL{HIWORD(lParam)});
                PostMessage(g_talk.server, WM_DDE_TERMINATE, hwnd.value, 0);
            }
            return 0;
        case WM_DDE_TERMINATE:
            g_talk.serverTerminated = true;
            // The window has to live until the server's terminate has come; destroying it right
            // after posting its own would lose the last step of the conversation.
            DestroyWindow(hwnd);
            return 0;
        default:
            return QuitOnDestroy(hwnd, message, wParam, lParam);
    }
}

void Broadcast(HWND client) {
    ATOM application = GlobalAddAtom("PROGMAN");
    ATOM topic = GlobalAddAtom("PROGMAN");
    // SendMessage returns only after the receivers have handled the broadcast, so the flag is set
    // for exactly the time in which an ack can be nested. With a posted message it would be
    // cleared too early.
    g_broadcasting = true;
    SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.value, MAKELPARAM(application, topic));
    g_broadcasting = false;
}

// Differs from the 0 of a finished conversation, so a test can tell from the status alone that no
// server was found.
constexpr int kNoAnswer = 9;

// Asks once; with `startShell`, starts the shell when nobody answers and asks again.
int TalkToTheShell(bool startShell) {
    g_talk = {};
    HWND client = MakeWindow("Client", ClientProc);
    Broadcast(client);
    if (!g_talk.server && startShell) {
        WinExec("progman.exe", SW_SHOW);
        Broadcast(client);
    }
    if (!g_talk.server) {
        return kNoAnswer;
    }
    // The command, its ack and both terminates are posted messages, so nothing after the first ack
    // happens until this loop runs.
    return MessageLoop();
}

// Flattens each event to "call from>to", with the command text added if the event has one, so that
// a whole conversation compares as a list of strings.
std::vector<std::string> DdeSteps(const HeadlessResult& result) {
    std::vector<std::string> steps;
    for (const JsonValue& event : result.Events("dde")) {
        std::string step =
            event.StringOf("call") + " " + event.StringOf("from") + ">" + event.StringOf("to");
        if (const JsonValue* command = event.Find("command")) {
            step += " " + command->AsString();
        }
        steps.push_back(step);
    }
    return steps;
}

// The two acks look alike but answer different steps: the first the initiate, the second the
// execute.
const std::vector<std::string> kWholeConversation = {
    "initiate Client>Progman",
    "ack Progman>Client",
    std::string("execute Client>Progman ") + kCommand,
    "ack Progman>Client",
    "terminate Client>Progman",
    "terminate Progman>Client",
};

TEST(HeadlessProgman, RunningAnswersInsideTheBroadcast) {
    HeadlessResult result =
        RunHeadlessProgram("progman running\n", [] { return TalkToTheShell(false); });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_TRUE(g_talk.ackNestedInBroadcast);
    EXPECT_TRUE(g_talk.commandAcked);
    // 0x8000 is the top bit of the DDE status word, the one that marks a positive ack.
    EXPECT_EQ(g_talk.ackStatus, 0x8000);
    EXPECT_TRUE(g_talk.serverTerminated);
    EXPECT_EQ(DdeSteps(result), kWholeConversation);
}

// The client broadcasts twice here. The comparison with one whole conversation also shows that the
// first, unanswered broadcast leaves no dde event.
TEST(HeadlessProgman, StartsAnswersOnlyOnceStarted) {
    HeadlessResult result =
        RunHeadlessProgram("progman starts\n", [] { return TalkToTheShell(true); });
    ASSERT_EQ(result.status, 0) << result.Transcript();
    EXPECT_TRUE(g_talk.ackNestedInBroadcast);
    EXPECT_EQ(DdeSteps(result), kWholeConversation);
    // The start comes before the first step of the conversation.
    ASSERT_FALSE(result.events.empty());
    // Zero also stands for "not found". If either event were missing or the initiate came first,
    // the initiate index could not end up above the exec index as required, except when only the
    // exec is missing; the check of its command below catches that.
    std::size_t exec = 0, initiate = 0;
    for (std::size_t i = 0; i < result.events.size(); ++i) {
        if (result.events[i].StringOf("event") == "exec") {
            exec = i;
        }
        if (result.events[i].StringOf("call") == "initiate" && initiate == 0) {
            initiate = i;
        }
    }
    EXPECT_LT(exec, initiate);
    EXPECT_EQ(result.events[exec].StringOf("command"), "progman.exe");
}

TEST(HeadlessProgman, StartsNotWithoutTheStart) {
    HeadlessResult result =
        RunHeadlessProgram("progman starts\n", [] { return TalkToTheShell(false); });
    EXPECT_EQ(result.status, kNoAnswer) << result.Transcript();
    EXPECT_TRUE(DdeSteps(result).empty());
}

// An empty scenario must behave like `progman absent`, because Absent is the session's default
// mode. The attempt to start the shell is still recorded, as one exec event.
TEST(HeadlessProgman, AbsentNeverAnswers) {
    for (const char* scenario : {"progman absent\n", ""}) {
        SCOPED_TRACE(scenario);
        HeadlessResult result = RunHeadlessProgram(scenario, [] { return TalkToTheShell(true); });
        EXPECT_EQ(result.status, kNoAnswer) << result.Transcript();
        EXPECT_TRUE(DdeSteps(result).empty());
        EXPECT_EQ(result.Events("exec").size(), 1u);
    }
}

TEST(HeadlessProgman, IgnoresOtherServices) {
    HeadlessResult result = RunHeadlessProgram("progman running\n", [] {
        HWND client = MakeWindow("Client", ClientProc);
        g_talk = {};
        ATOM application = GlobalAddAtom("EXCEL");
        SendMessage(HWND_BROADCAST, WM_DDE_INITIATE, client.value, MAKELPARAM(application, 0));
        // No message loop is needed: an ack would have come inside the SendMessage above and
        // already have set the server.
        return g_talk.server ? 0 : kNoAnswer;
    });
    EXPECT_EQ(result.status, kNoAnswer) << result.Transcript();
    EXPECT_TRUE(DdeSteps(result).empty());
}

TEST(HeadlessProgman, StaysOutOfDumpsAndFaultCounts) {
    HWND made;
    HeadlessResult result =
        RunHeadlessProgram("progman running\nfail createwindow\ndump\n", [&made] {
            made = MakeWindow("Client", ClientProc);
            return made ? 0 : 5;
        });
    EXPECT_EQ(result.status, 5) << "the program's first CreateWindow is the one that fails";
    // The dump never ran (the program ended first), so look at one from a run that shows.
    HeadlessResult shown = RunHeadlessProgram("progman running\ndump\n", [] {
        MakeWindow("Client", ClientProc);
        return MessageLoop();
    });
    ASSERT_EQ(shown.status, 0) << shown.Transcript();
    // Exactly one dump must exist before the next line takes element 0.
    ASSERT_EQ(shown.Events("dump").size(), 1u);
    std::string windows = shown.Events("dump")[0].Find("windows")->Write();
    EXPECT_EQ(windows.find("Progman"), std::string::npos) << windows;
    // Shows that the window list is really filled, so that the missing Progman above means
    // something.
    EXPECT_NE(windows.find("Client"), std::string::npos) << windows;
}

}  // namespace
}  // namespace platform::scenario::testing
