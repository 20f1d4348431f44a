// Printer device contexts over the backend's PrinterDevice. The abort procedure is called from
// TextOut (to keep the program's windows live while it prints) and from EndPage (where FALSE
// stops the job).
#include "core.h"

namespace platform {
namespace core {
namespace {

DeviceContext* FindDc(HDC dc) {
    return State().dcs.Find(dc.value);
}

// A context whose job the abort procedure stopped takes no more page calls.
DeviceContext* PrintingDc(HDC dc) {
    DeviceContext* context = FindDc(dc);
    return context != nullptr && !context->aborted ? context : nullptr;
}

}  // namespace

HDC AddPrinterDc(std::unique_ptr<PrinterDevice> device) {
    auto context = std::make_unique<DeviceContext>();
    context->device = std::move(device);
    return HDC{State().dcs.Add(std::move(context))};
}

}  // namespace core

int StartDoc(HDC dc, const DOCINFO* info) {
    using namespace core;
    if (ShouldFail("startdoc")) {
        return SP_ERROR;
    }
    DeviceContext* context = PrintingDc(dc);
    if (context == nullptr) {
        return SP_ERROR;
    }
    std::string name = info && info->lpszDocName ? info->lpszDocName : "";
    if (!context->device->StartDoc(name)) {
        return SP_ERROR;
    }
    context->jobId = State().nextJobId++;
    return context->jobId;
}

int StartPage(HDC dc) {
    using namespace core;
    if (ShouldFail("startpage")) {
        return SP_ERROR;
    }
    DeviceContext* context = PrintingDc(dc);
    if (context == nullptr || !context->device->StartPage()) {
        return SP_ERROR;
    }
    return 1;
}

int EndPage(HDC dc) {
    using namespace core;
    if (ShouldFail("endpage")) {
        return SP_ERROR;
    }
    DeviceContext* context = PrintingDc(dc);
    if (context == nullptr) {
        return SP_ERROR;
    }
    if (ABORTPROC proc = context->abortProc) {
        BOOL goOn = proc(dc, 0);
        context = FindDc(dc);
        if (context == nullptr) {
            return SP_ERROR;
        }
        if (!goOn) {
            // The page is not passed on; the device drops the unfinished job when the
            // context is deleted.
            context->aborted = true;
            return SP_APPABORT;
        }
    }
    return context->device->EndPage() ? 1 : SP_ERROR;
}

int EndDoc(HDC dc) {
    core::DeviceContext* context = core::PrintingDc(dc);
    if (context == nullptr || !context->device->EndDoc()) {
        return SP_ERROR;
    }
    return 1;
}

int AbortDoc(HDC dc) {
    core::DeviceContext* context = core::FindDc(dc);
    if (context == nullptr) {
        return SP_ERROR;
    }
    context->device->AbortDoc();
    return 1;
}

int SetAbortProc(HDC dc, ABORTPROC proc) {
    core::DeviceContext* context = core::FindDc(dc);
    if (context == nullptr) {
        return SP_ERROR;
    }
    context->abortProc = proc;
    return 1;
}

BOOL TextOut(HDC dc, int x, int y, LPCSTR text, int length) {
    using namespace core;
    if (ShouldFail("textout")) {
        return FALSE;
    }
    DeviceContext* context = PrintingDc(dc);
    if (context == nullptr || (length > 0 && text == nullptr) || length < 0) {
        return FALSE;
    }
    std::string bytes(text ? text : "", static_cast<std::size_t>(length));
    if (!context->device->TextOut(x, y, bytes)) {
        return FALSE;
    }
    if (ABORTPROC proc = context->abortProc) {
        proc(dc, 0);  // its answer counts at the next EndPage
    }
    return TRUE;
}

BOOL GetTextMetrics(HDC dc, TEXTMETRIC* metrics) {
    core::DeviceContext* context = core::FindDc(dc);
    if (context == nullptr || metrics == nullptr) {
        return FALSE;
    }
    *metrics = context->device->Metrics();
    return TRUE;
}

int GetDeviceCaps(HDC dc, int index) {
    core::DeviceContext* context = core::FindDc(dc);
    return context == nullptr ? 0 : context->device->DeviceCaps(index);
}

BOOL DeleteDC(HDC dc) {
    std::unique_ptr<core::DeviceContext> context = core::State().dcs.Remove(dc.value);
    if (!context) {
        return FALSE;
    }
    context->device->Deleted();
    return TRUE;
}

}  // namespace platform
