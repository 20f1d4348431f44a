// The product's own text viewer (tallimo-view), for "notepad.exe FILE" on a desktop without one:
// the file's text read-only in a fixed-pitch font, with Save As and Copy. It reads the whole
// file when it opens, so the file may go at once; Escape or Close ends it.
#pragma once

#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>
#include <string>

namespace platform::qt {

class TextViewerWindow final : public QWidget {
    Q_OBJECT
  public:
    TextViewerWindow();

    // Reads the file (Windows-1252 text with CR LF line ends); false when it cannot be read.
    bool Load(const QString& linuxPath);

    QPlainTextEdit* text() const { return text_; }
    QPushButton* saveButton() const { return save_; }
    QPushButton* copyButton() const { return copy_; }

    // Writes the text as it was read, byte for byte; false when the file cannot be written.
    bool SaveTo(const QString& linuxPath) const;
    // The selected text, or all of it when nothing is selected, onto the clipboard.
    void CopyText() const;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void SaveAs();

    std::string bytes_;
    QString name_;
    QPlainTextEdit* text_;
    QPushButton* save_;
    QPushButton* copy_;
    QPushButton* close_;
};

}  // namespace platform::qt
