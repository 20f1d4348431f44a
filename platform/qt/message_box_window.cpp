#include "message_box_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "control_widgets.h"
#include "qt_text.h"

namespace platform::qt {
namespace {

QStyle::StandardPixmap PixmapFor(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONSTOP:
            return QStyle::SP_MessageBoxCritical;
        case MB_ICONQUESTION:
            return QStyle::SP_MessageBoxQuestion;
        case MB_ICONEXCLAMATION:
            return QStyle::SP_MessageBoxWarning;
        default:
            return QStyle::SP_MessageBoxInformation;
    }
}

// A message box's text has CR LF or LF line ends and tabs; the label gets plain lines.
QString BoxText(const std::string& bytes) {
    QString text = FromWindows1252(bytes);
    text.remove(u'\r');
    text.replace(u'\t', QStringLiteral("    "));
    return text;
}

}  // namespace

int CaptionWidth(const QString& caption) {
    // The title bar's font is the desktop's, usually the application font in bold; room is left
    // for the window's icon and its buttons.
    QFont title = QApplication::font();
    title.setBold(true);
    constexpr int kTitleBarExtras = 140;
    return QFontMetrics(title).horizontalAdvance(caption) + kTitleBarExtras;
}

MessageBoxWindow::MessageBoxWindow(HWND box, const MessageBoxInfo& info, QWidget* owner,
                                   std::function<void()> onInput)
    : QDialog(nullptr), box_(box), onInput_(std::move(onInput)) {
    // A caption and a close button (taken away below where the box cannot be cancelled); no
    // minimize, maximize or help buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowTitle(FromWindows1252(info.caption));
    setModal(true);
    setWindowModality(Qt::ApplicationModal);
    if (info.type & MB_SYSTEMMODAL) {
        setWindowFlag(Qt::WindowStaysOnTopHint);
    }
    setProperty("tallimoWindow", box.value);

    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    if ((info.type & MB_ICONMASK) != 0) {
        auto* icon = new QLabel;
        int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
        icon->setPixmap(style()->standardIcon(PixmapFor(info.type), nullptr, this).pixmap(size));
        icon->setAlignment(Qt::AlignTop);
        body->addWidget(icon);
        body->addSpacing(12);
    }
    auto* text = new QLabel(BoxText(info.text));
    text->setTextFormat(Qt::PlainText);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    text->setObjectName(QStringLiteral("messageText"));
    // Long lines wrap at about sixty characters, as message boxes of the platform do.
    QFontMetrics metrics(text->font());
    int widest = 0;
    for (const QString& line : text->text().split(u'\n')) {
        widest = qMax(widest, metrics.horizontalAdvance(line));
    }
    int wrapAt = 60 * metrics.averageCharWidth();
    if (widest > wrapAt) {
        text->setWordWrap(true);
        text->setFixedWidth(wrapAt);
    }
    body->addWidget(text, 1);
    layout->addLayout(body);

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // The default button: the core's default push button, else the one MB_DEFBUTTONn names.
    int defaultIndex = static_cast<int>((info.type & MB_DEFMASK) >> 8);
    int coreDefault = -1;
    for (HWND child : ChildWindows(box)) {
        WindowView view = DescribeWindow(child);
        if (view.kind != ControlKind::PushButton && view.kind != ControlKind::DefPushButton) {
            continue;
        }
        if (view.kind == ControlKind::DefPushButton) {
            coreDefault = static_cast<int>(buttons_.size());
        }
        auto* button = new QPushButton(FromWindows1252(view.text));
        button->setAutoDefault(false);
        button->setObjectName(QStringLiteral("button%1").arg(view.id));
        connect(button, &QPushButton::clicked, this, [this, child] { press(child); });
        row->addWidget(button);
        buttons_.push_back({child, view.id, button});
    }
    row->addStretch(1);
    layout->addLayout(row);
    if (coreDefault >= 0) {
        defaultIndex = coreDefault;
    }
    if (defaultIndex >= 0 && defaultIndex < static_cast<int>(buttons_.size())) {
        QPushButton* def = buttons_[defaultIndex].widget;
        def->setDefault(true);
        def->setFocus();
    }
    // Without a way to cancel, the box has no close button (as Yes/No boxes never had).
    if (!buttonFor(IDCANCEL) && !(buttons_.size() == 1 && buttons_[0].id == IDOK)) {
        setWindowFlag(Qt::WindowCloseButtonHint, false);
    }
    // As wide as its caption needs, so the title bar shows it whole beside its buttons.
    auto* strut = new QWidget;
    strut->setFixedSize(CaptionWidth(windowTitle()), 0);
    layout->addWidget(strut);
    setSizeGripEnabled(false);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Last: the owner is told to the native window, which a change of flags would make anew.
    SetOwner(this, owner);
}

QPushButton* MessageBoxWindow::buttonFor(int id) const {
    for (const auto& b : buttons_) {
        if (b.id == id) {
            return b.widget;
        }
    }
    return nullptr;
}

void MessageBoxWindow::press(HWND button) {
    input::Click(button);
    if (onInput_) {
        onInput_();
    }
}

// Escape goes to the dialog manager, which gives Cancel where the box has it and OK in a box
// with OK alone.
void MessageBoxWindow::reject() {
    input::Key(VK_ESCAPE);
    if (onInput_) {
        onInput_();
    }
}

void MessageBoxWindow::closeEvent(QCloseEvent* event) {
    // Core decides; the box goes when core closes it.
    event->ignore();
    input::Close(box_);
    if (onInput_) {
        onInput_();
    }
}

// Enter presses the button with the focus, else the default one. A letter goes to the dialog
// manager, which presses the button it names (Y for Yes, N for No), with Alt or without.
void MessageBoxWindow::keyPressEvent(QKeyEvent* event) {
    const int code = event->key();
    if (code >= Qt::Key_A && code <= Qt::Key_Z &&
        !(event->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))) {
        input::Character(static_cast<unsigned char>('a' + (code - Qt::Key_A)),
                         (event->modifiers() & Qt::AltModifier) != 0);
        if (onInput_) {
            onInput_();
        }
        return;
    }
    if (code != Qt::Key_Return && code != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    const Button* chosen = nullptr;
    for (const auto& b : buttons_) {
        if (b.widget->hasFocus()) {
            chosen = &b;
        } else if (!chosen && b.widget->isDefault()) {
            chosen = &b;
        }
    }
    if (chosen) {
        press(chosen->hwnd);
    }
}

}  // namespace platform::qt
