// The help engine: the product's help file (HTML) in a window of its own, opened at the anchor
// that a context number names, with Contents, Back and a search through the text. Escape
// closes it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QWidget>

namespace platform::qt {

class HelpWindow final : public QWidget {
    Q_OBJECT
  public:
    HelpWindow();

    // Shows the file at an anchor ("" for its top); false when it cannot be read.
    bool ShowFile(const QString& linuxPath, const QString& anchor);
    QString file() const { return file_; }

    QTextBrowser* browser() const { return browser_; }
    QPushButton* contentsButton() const { return contents_; }
    QPushButton* backButton() const { return back_; }
    QLineEdit* searchField() const { return search_; }

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void ShowContents();
    void FindNext();

    QString file_;
    QTextBrowser* browser_;
    QPushButton* contents_;
    QPushButton* back_;
    QLineEdit* search_;
    QLabel* searchResult_;
};

}  // namespace platform::qt
