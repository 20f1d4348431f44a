/*
 * Keeps a file's raw bytes beside a read-only view of them. Load fills both, the view from a
 * decoded copy with shortened line ends; SaveTo writes the raw bytes, so neither the decoding nor
 * the view's line ends reach a saved file. CopyText takes its text from the view instead. The view
 * is empty until Load succeeds, and a failed Load leaves bytes, title and view as they were.
 */
#include "text_viewer_window.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QVBoxLayout>

#include "control_widgets.h"
#include "file_dialog_look.h"
#include "qt_text.h"

namespace platform::qt {
namespace {

constexpr int kTabColumns = 8;  // reports are laid out for tab stops every eighth column

// Only whole CR LF pairs change: "a\r\nb" becomes "a\nb", while a lone CR or LF stays.
QString ShownText(const std::string& bytes) {
    QString text = FromWindows1252(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

}  // namespace

TextViewerWindow::TextViewerWindow()
    : QWidget(nullptr, Qt::Window),
      text_(new QPlainTextEdit),
      save_(new QPushButton(QStringLiteral("&Save As..."))),
      copy_(new QPushButton(QStringLiteral("&Copy"))),
      close_(new QPushButton(QStringLiteral("Close"))) {
    // Needs a window made with new; after a close, by whichever way, pointers to it are dead.
    setAttribute(Qt::WA_DeleteOnClose);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setStyleHint(QFont::TypeWriter);
    text_->setFont(fixed);
    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The distance is in pixels: a space 7.5 wide gives 60. Fractional metrics keep a rounding
    // error from being multiplied by eight.
    text_->setTabStopDistance(kTabColumns * QFontMetricsF(fixed).horizontalAdvance(u' '));
    // Set after setReadOnly, which chooses interaction flags of its own.
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(save_);
    buttons->addWidget(copy_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_, 1);
    layout->addLayout(buttons);
    for (QPushButton* button : {save_, copy_, close_}) {
        button->setAutoDefault(false);
    }
    connect(save_, &QPushButton::clicked, this, &TextViewerWindow::SaveAs);
    connect(copy_, &QPushButton::clicked, this, &TextViewerWindow::CopyText);
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    // Wide enough for a report line of eighty columns.
    resize(QFontMetrics(fixed).horizontalAdvance(QString(84, u'0')) + 40, 520);
}

bool TextViewerWindow::Load(const QString& linuxPath) {
    QFile file(linuxPath);
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    QByteArray read = file.readAll();
    // readAll cannot report failure by its result: a broken read looks like a short file. An empty
    // file is no error and loads.
    if (file.error() != QFileDevice::NoError) {
        return false;
    }
    // The explicit length keeps zero bytes, where a C string would end.
    bytes_.assign(read.constData(), static_cast<std::size_t>(read.size()));
    name_ = QFileInfo(linuxPath).fileName();
    text_->setPlainText(ShownText(bytes_));
    setWindowTitle(QStringLiteral("%1 - Tallimo Viewer").arg(name_));
    return true;
}

bool TextViewerWindow::SaveTo(const QString& linuxPath) const {
    QFile file(linuxPath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        return false;
    }
    qint64 size = static_cast<qint64>(bytes_.size());
    bool written = file.write(bytes_.data(), size) == size;
    // Closed before error() is asked: write may only fill a buffer, so a full disk can first show
    // when closing flushes it.
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

void TextViewerWindow::SaveAs() {
    QFileDialog dialog(this, QStringLiteral("Save As"), QDir::currentPath(),
                       QStringLiteral("Text files (*.txt);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without a suffix gets this one: "june" becomes june.txt.
    dialog.setDefaultSuffix(QStringLiteral("txt"));
    dialog.selectFile(QStringLiteral("report.txt"));
    DressFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return;
    }
    QString path = dialog.selectedFiles().first();
    if (!SaveTo(path)) {
        QMessageBox::warning(this, windowTitle(),
                             QStringLiteral("The report could not be saved to %1.").arg(path));
    }
}

void TextViewerWindow::CopyText() const {
    QString selected = text_->textCursor().selectedText();
    // A selection's lines are parted by the paragraph separator; the clipboard wants line feeds.
    selected.replace(QChar::ParagraphSeparator, u'\n');
    // toPlainText already parts lines with line feeds, so only a selection needs the replacement.
    QGuiApplication::clipboard()->setText(selected.isEmpty() ? text_->toPlainText() : selected);
}

void TextViewerWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform::qt
