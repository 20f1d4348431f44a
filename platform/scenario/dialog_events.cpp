/*
 * Turns the arguments of a message box, save or print dialog, clipboard, exec or help call into
 * named JSON values for an event. Each of the builders reads its arguments, changes nothing and
 * keeps no state, so they can be called in any order. The small helpers at the top settle how null
 * handles, null texts and buffers without a closing zero are written. Codes with a known name
 * become words, and the rest fall back to their number.
 */
#include "scenario/dialog_events.h"

#include <cstring>

#include "scenario/scenario.h"
#include "scenario/window_events.h"

namespace platform::scenario {
namespace {

// A template because it serves several handle types; each needs a test for null and a `value`
// member. A null handle becomes JSON null and not 0.
template <typename H>
JsonValue HandleOrNull(H handle) {
    return handle ? JsonValue(handle.value) : JsonValue(nullptr);
}

// Keeps a null pointer (null) apart from an empty text (""). The text must end in a zero, since
// its length is found by looking for one.
JsonValue TextOrNull(const char* text) {
    return text ? JsonValue(text) : JsonValue(nullptr);
}

// A text in a buffer of `size` bytes that need not hold a zero.
JsonValue BoundedText(const char* text, DWORD size) {
    if (text == nullptr) {
        return nullptr;
    }
    // strnlen stops at the first zero or after `size` bytes, whichever comes first. Four bytes
    // "abcd" with no zero and a size of 4 give "abcd", and nothing beyond the buffer is read.
    return std::string(text, strnlen(text, size));
}

// A filter list: pairs of texts, each ended by a zero, the list by an empty text. Read at most
// this many texts, in case the list is not ended.
constexpr int kMaxFilterTexts = 64;

// The pairs come out as one flat array: "Text\0*.txt\0\0" gives ["Text", "*.txt"].
JsonValue FilterTexts(const char* filter) {
    if (filter == nullptr) {
        return nullptr;
    }
    JsonValue::Array texts;
    // The cap counts texts, so 64 of them make 32 pairs. It does not limit the length of a single
    // text.
    for (int i = 0; i < kMaxFilterTexts && *filter != '\0'; ++i) {
        std::string text(filter);
        // Steps over the text and its zero, 5 bytes for "Text". The size has to be read before the
        // next line moves `text` away.
        filter += text.size() + 1;
        texts.emplace_back(std::move(text));
    }
    return JsonValue(std::move(texts));
}

}  // namespace

std::string MessageBoxIconName(UINT type) {
    // `type` packs icon, buttons and default button into separate bits, so each is masked out
    // before it is compared. MB_ICONQUESTION | MB_YESNO is 0x24: the icon part is 0x20,
    // "question", and the button part is 0x04, "yesno".
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return "stop";
        case MB_ICONQUESTION:
            return "question";
        case MB_ICONEXCLAMATION:
            return "exclamation";
        case MB_ICONINFORMATION:
            return "information";
        case 0:
            return "none";
        default:
            // An unnamed combination is still recorded, as decimal text: 0x50 gives "80".
            return std::to_string(type & MB_ICONMASK);
    }
}

std::string MessageBoxButtonsName(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OK:
            return "ok";
        case MB_OKCANCEL:
            return "okcancel";
        case 0x0002:
            return "abortretryignore";
        case MB_YESNOCANCEL:
            return "yesnocancel";
        case MB_YESNO:
            return "yesno";
        case MB_RETRYCANCEL:
            return "retrycancel";
        default:
            return std::to_string(type & MB_TYPEMASK);
    }
}

// The default button sits in the MB_DEFMASK bits, which are shifted down by 8 and counted from 1:
// MB_DEFBUTTON2 (0x100) gives 1 + 1 = 2. The answer is written by name, or as a number when
// AnswerName has no name for it.
JsonValue::Object MessageBoxFields(const MessageBoxInfo& info, int answer) {
    std::string answerName = AnswerName(answer);
    return {
        {"caption", info.caption},
        {"text", info.text},
        {"icon", MessageBoxIconName(info.type)},
        {"buttons", MessageBoxButtonsName(info.type)},
        {"default", static_cast<int>((info.type & MB_DEFMASK) >> 8) + 1},
        {"systemmodal", (info.type & MB_SYSTEMMODAL) != 0},
        {"owner", WindowNameOrNull(info.owner)},
        {"answer", answerName.empty() ? JsonValue(answer) : JsonValue(answerName)},
    };
}

// lpstrFile and lpstrCustomFilter are read within the sizes that come with them, while the other
// texts must end in a zero. Of lpstrFileTitle only the presence is told, as true or null, since
// that buffer is for the dialog to fill.
JsonValue::Object SaveDialogFields(const OPENFILENAME& request) {
    return {
        {"lStructSize", request.lStructSize},
        {"hwndOwner", WindowNameOrNull(request.hwndOwner)},
        {"hInstance", HandleOrNull(request.hInstance)},
        {"lpstrFilter", FilterTexts(request.lpstrFilter)},
        {"lpstrCustomFilter", BoundedText(request.lpstrCustomFilter, request.nMaxCustFilter)},
        {"nFilterIndex", request.nFilterIndex},
        {"lpstrFile", BoundedText(request.lpstrFile, request.nMaxFile)},
        {"nMaxFile", request.nMaxFile},
        {"lpstrFileTitle", request.lpstrFileTitle ? JsonValue(true) : JsonValue(nullptr)},
        {"nMaxFileTitle", request.nMaxFileTitle},
        {"lpstrInitialDir", TextOrNull(request.lpstrInitialDir)},
        {"lpstrTitle", TextOrNull(request.lpstrTitle)},
        {"Flags", request.Flags},
        {"lpstrDefExt", TextOrNull(request.lpstrDefExt)},
        {"lpTemplateName", TextOrNull(request.lpTemplateName)},
    };
}

JsonValue::Object PrintDialogFields(const PRINTDLG& request) {
    return {
        {"lStructSize", request.lStructSize},
        {"hwndOwner", WindowNameOrNull(request.hwndOwner)},
        {"hInstance", HandleOrNull(request.hInstance)},
        {"hDevMode", HandleOrNull(request.hDevMode)},
        {"hDevNames", HandleOrNull(request.hDevNames)},
        {"Flags", request.Flags},
        {"nFromPage", request.nFromPage},
        {"nToPage", request.nToPage},
        {"nMinPage", request.nMinPage},
        {"nMaxPage", request.nMaxPage},
        {"nCopies", request.nCopies},
        {"lpPrintTemplateName", TextOrNull(request.lpPrintTemplateName)},
        {"lpSetupTemplateName", TextOrNull(request.lpSetupTemplateName)},
    };
}

// `size` is the block size handed in and not the length of `bytes`, so the two may differ.
JsonValue::Object ClipboardFields(UINT format, const std::string& bytes, DWORD blockSize) {
    return {
        {"format", format == CF_TEXT ? JsonValue("CF_TEXT") : JsonValue(format)},
        {"data", bytes},
        {"size", blockSize},
    };
}

JsonValue::Object ExecFields(const std::string& commandLine, const std::string& dosDirectory) {
    return {{"command", commandLine}, {"directory", dosDirectory}};
}

// `command` is text in every case, with an unnamed code written as its decimal number. `data`
// stays the raw number whatever the command is.
JsonValue::Object HelpFields(const std::string& file, UINT command, DWORD data) {
    std::string name;
    switch (command) {
        case HELP_CONTEXT:
            name = "context";
            break;
        case HELP_QUIT:
            name = "quit";
            break;
        case HELP_INDEX:
            name = "index";
            break;
        case 0x0004:
            name = "helponhelp";
            break;
        case 0x0101:
            name = "key";
            break;
        case 0x0105:
            name = "partialkey";
            break;
        case 0x0201:
            name = "multikey";
            break;
        default:
            name = std::to_string(command);
            break;
    }
    return {{"file", file}, {"command", name}, {"data", data}};
}

}  // namespace platform::scenario
