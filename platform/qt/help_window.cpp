/*
 * Shows a local HTML file in a text browser and lets the reader move through it by links, buttons
 * and search. ShowFile checks the file, keeps its absolute path in file_ and loads it;
 * ShowContents loads from that path again, so it does nothing until a file has been shown. The
 * browser's own history drives Back and whether it is enabled, and FindNext uses the browser's
 * text cursor as its position.
 */
#include "help_window.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>

#include "control_widgets.h"
#include "desktop/help_page.h"

namespace platform::qt {

HelpWindow::HelpWindow()
    : QWidget(nullptr, Qt::Window),
      browser_(new QTextBrowser),
      contents_(new QPushButton(QStringLiteral("&Contents"))),
      back_(new QPushButton(QStringLiteral("&Back"))),
      search_(new QLineEdit),
      searchResult_(new QLabel) {
    search_->setPlaceholderText(QStringLiteral("Search"));
    search_->setClearButtonEnabled(true);
    auto* searchLabel = new QLabel(QStringLiteral("&Search:"));
    searchLabel->setBuddy(search_);
    back_->setEnabled(false);
    for (QPushButton* button : {contents_, back_}) {
        button->setAutoDefault(false);
    }

    auto* bar = new QHBoxLayout;
    bar->addWidget(contents_);
    bar->addWidget(back_);
    bar->addSpacing(12);
    bar->addWidget(searchLabel);
    bar->addWidget(search_, 1);
    bar->addWidget(searchResult_);
    // The widgets were made without a parent; this layout gives them the window as parent, which
    // then deletes them.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(browser_, 1);

    browser_->setOpenExternalLinks(true);
    connect(contents_, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::FindNext);
    // A "Not found" belongs to the text that was searched, so it goes as soon as the text changes.
    connect(search_, &QLineEdit::textChanged, searchResult_, &QLabel::clear);
    resize(600, 520);
}

bool HelpWindow::ShowFile(const QString& linuxPath, const QString& anchor) {
    QFileInfo info(linuxPath);
    if (!info.isFile() || !info.isReadable()) {
        return false;
    }
    QString absolute = info.absoluteFilePath();
    QUrl url = QUrl::fromLocalFile(absolute);
    if (!anchor.isEmpty()) {
        url.setFragment(anchor);
    }
    // Another anchor in the same file leaves the history alone, so the reader's earlier steps
    // remain.
    if (absolute != file_) {
        browser_->clearHistory();
        file_ = absolute;
        setWindowTitle(
            QString::fromStdString(desktop::HelpWindowTitle(info.fileName().toStdString())));
    }
    // The file's name ends in .hlp, so its type is given rather than guessed. Each opening is
    // a step of the history, so Back returns to where the reader was.
    browser_->setSource(url, QTextDocument::HtmlResource);
    // With an anchor the browser scrolls to it, and a reset here would undo that.
    if (anchor.isEmpty()) {
        browser_->verticalScrollBar()->setValue(0);
    }
    show();
    BringToFront(this);
    return true;
}

// The top of the file holds its table of contents.
void HelpWindow::ShowContents() {
    if (file_.isEmpty()) {
        return;
    }
    browser_->setSource(QUrl::fromLocalFile(file_), QTextDocument::HtmlResource);
    browser_->verticalScrollBar()->setValue(0);
}

// The next place the search text occurs, from the cursor on and then round from the top.
void HelpWindow::FindNext() {
    const QString text = search_->text();
    if (text.isEmpty()) {
        return;
    }
    // A match becomes the selection, so pressing Enter again searches on from behind it. With a
    // single occurrence the second search fails here, starts again from the top and finds the same
    // place.
    bool found = browser_->find(text);
    if (!found) {
        QTextCursor start = browser_->textCursor();
        start.movePosition(QTextCursor::Start);
        browser_->setTextCursor(start);
        found = browser_->find(text);
    }
    searchResult_->setText(found ? QString() : QStringLiteral("Not found"));
}

void HelpWindow::keyPressEvent(QKeyEvent* event) {
    // Keys arrive here when the child with the focus has not used them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace platform::qt
